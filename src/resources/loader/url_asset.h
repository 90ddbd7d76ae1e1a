#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "engine/content/graphics/texture.h"
#include "engine/scene/game_object.h"

namespace veltrane {

class BetterWWW;

enum class UrlAssetType { Bytes, Text, Texture };
void Describe(Enum<UrlAssetType>& type);

// What an address outside the catalogue gave, in the one field that its type names.
class UrlAsset final : public Object {
public:
    static void Describe(Class<UrlAsset>& type);

    UrlAsset(UrlAssetType type, const BetterWWW& transfer);

    // The content is not collected while that object lives.
    void AddLinkObject(GameObject* target) { refList.emplace_back(target); }
    // Lets go of the content, and answers true, when it has been idle for `seconds`.
    bool Unload(double seconds);

    const UrlAssetType urlAssetType;
    Bytes bytes;
    std::optional<std::string> text;
    Ref<Texture2D> texture;

private:
    double time;  // real time: its creation, or when a collection pass last found it in use
    std::vector<Handle<GameObject>> refList;
};

// One fetch of a UrlAsset. ResLoader makes and begins it.
class UrlAssetRequest final : public Object {
public:
    using Completion = Callback<void(UrlAssetRequest&)>;

    static void Describe(Class<UrlAssetRequest>& type);

    // Done at once when a content of that type is kept under the address.
    UrlAssetRequest(std::string url, UrlAssetType urlAssetType, bool cache);

    // Null until it is done, and after a failure.
    UrlAsset* GetMainAsset() const { return mainAsset.Get(); }
    const std::optional<std::string>& GetError() const { return error; }
    bool IsDone() const { return isDone; }
    // Nobody is called back, and no content is made.
    void Abort();

    const std::string url;
    const UrlAssetType urlAssetType;
    // Keep the content for later requests to the same address.
    const bool cache;

private:
    friend class ResLoader;

    static Routine Load(Ref<UrlAssetRequest> request);
    void EndLoad(std::optional<std::string> failure, Ref<UrlAsset> content);

    Ref<UrlAsset> mainAsset;
    std::optional<std::string> error;
    Completion callback;
    bool isDone = false;
    bool isLoading = false;
    bool aborted = false;
};

}  // namespace veltrane

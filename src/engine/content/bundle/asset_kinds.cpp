// What each kind of content file turns into.

#include <algorithm>

#include "base/text.h"
#include "engine/content/bundle/asset_draft.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"
#include "engine/content/font/font.h"
#include "engine/content/layout/graphics_drafts.h"
#include "engine/content/layout/layout_draft.h"
#include "engine/content/media/audio_clip.h"
#include "engine/content/text_asset.h"

namespace veltrane::inline Engine {
namespace {

using Objects = std::vector<Ref<EngineObject>>;

// The draft of a file that refers to no other: `create` turns what was decoded into its objects.
template <class CreateObjects>
std::unique_ptr<AssetDraft> PlainDraft(const std::string& path, CreateObjects create) {
    struct Draft final : AssetDraft {
        Draft(std::string path, CreateObjects create) : path(std::move(path)), create(std::move(create)) {}

        Objects Create() override {
            Objects objects = InFile(path, create);
            for (const auto& object : objects) object->SetName(AssetNameOf(path));
            return objects;
        }

        std::string path;
        CreateObjects create;
    };
    return std::make_unique<Draft>(path, std::move(create));
}

// For a class that is constructed from the file's bytes.
template <class T>
std::unique_ptr<AssetDraft> KeepBytes(const std::string& path, std::string content) {
    return PlainDraft(
        path, [content = std::move(content)]() mutable { return Objects{Make<T>(std::move(content))}; });
}

std::unique_ptr<AssetDraft> DecodePicture(const std::string& path, std::string content) {
    return PlainDraft(path, [picture = Picture::Decode(content)] {
        const auto texture = Make<Texture2D>(picture);
        return Objects{texture, Make<Sprite>(*texture)};
    });
}

std::unique_ptr<AssetDraft> DecodeSound(const std::string& path, std::string content) {
    return PlainDraft(path,
                      [samples = AudioClip::Decode(content)] { return Objects{Make<AudioClip>(samples)}; });
}

std::unique_ptr<AssetDraft> DecodeShader(const std::string& path, std::string content) {
    return PlainDraft(path, [path, source = std::string(WithoutByteOrderMark(content))] {
        return Objects{Make<Shader>(path, source)};
    });
}

template <class Draft>
std::unique_ptr<AssetDraft> Parse(const std::string& path, std::string content) {
    return std::make_unique<Draft>(path, content);
}

struct AssetKind {
    std::string_view extension;
    std::unique_ptr<AssetDraft> (*decode)(const std::string& path, std::string content);
};

// clang-format off
constexpr AssetKind assetKinds[] = {
    {".prefab", Parse<PrefabDraft>},
    {".scene",  Parse<SceneDraft>},
    {".mat",    Parse<MaterialDraft>},
    {".sprite", Parse<SpriteDraft>},
    {".mesh",   Parse<MeshDraft>},
    {".glsl",   DecodeShader},
    {".png",    DecodePicture},
    {".jpg",    DecodePicture},
    {".ttf",    KeepBytes<Font>},
    {".ttc",    KeepBytes<Font>},
    {".wav",    DecodeSound},
    {".ogg",    DecodeSound},
    {".mp3",    DecodeSound},
    {".bytes",  KeepBytes<TextAsset>},
    {".json",   KeepBytes<TextAsset>},
    {".txt",    KeepBytes<TextAsset>},
};
// clang-format on

const AssetKind* KindOf(std::string_view path) {
    const std::string lowered = ToLower(path);
    const auto found = std::ranges::find_if(
        assetKinds, [&](const AssetKind& kind) { return lowered.ends_with(kind.extension); });
    return found == std::end(assetKinds) ? nullptr : found;
}

}  // namespace

std::unique_ptr<AssetDraft> DecodeAsset(const std::string& path, std::string content) {
    const AssetKind* kind = KindOf(path);
    return InFile(path,
                  [&] { return (kind ? kind->decode : KeepBytes<TextAsset>)(path, std::move(content)); });
}

bool HasAssetExtension(std::string_view path) { return KindOf(path) != nullptr; }

bool IsScenePath(std::string_view path) {
    const AssetKind* kind = KindOf(path);
    return kind && kind->extension == ".scene";
}

}  // namespace veltrane::inline Engine

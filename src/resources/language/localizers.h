#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/content/graphics/sprite.h"
#include "engine/content/graphics/texture.h"
#include "resources/language/i18n_mgr.h"

namespace veltrane::I18N {

// Shows the current language's asset, or else the default language's, each time it is enabled.
template <class T>
class GenericLocalizer : public Component {
public:
    virtual void UpdateRender() {
        auto found = AssetMap.find(I18NMgr::crtLang.value_or(""));
        if (found == AssetMap.end() || found->first.empty()) found = AssetMap.find(I18NMgr::GetDefaultLang());
        if (found != AssetMap.end()) ApplyRender(found->second.Get());
    }

protected:
    template <class Pair>
    void AddToMap(const std::vector<Pair>& pairs) {
        for (const Pair& pair : pairs) AssetMap[pair.GameLang] = pair.Asset;
    }

private:
    // Finds the widget and fills the map.
    virtual void EnsureAll() = 0;
    virtual void ApplyRender(T* asset) = 0;

    void OnEnable() override {
        EnsureAll();
        UpdateRender();
    }

    std::map<std::string, Ref<T>> AssetMap;
};

struct SpritePair {
    static void Describe(Class<SpritePair>& type);

    std::string GameLang;
    Ref<Sprite> Asset;
};

class ImageLocalizer final : public GenericLocalizer<Sprite> {
public:
    static void Describe(Class<ImageLocalizer>& type);

    // For scripts to read; it has no effect.
    static inline bool supportCustomLocalize = true;
    // While set, it gets the image of each new localizer, which then stays off.
    static inline Callback<void(Image*)> onCustomLocalize;

    void UpdateRender() override;

    std::vector<SpritePair> Assets;

private:
    void OnCreate() override;
    void EnsureAll() override;
    void ApplyRender(Sprite* sprite) override;

    Handle<Image> Img;
};

struct Texture2DPair {
    static void Describe(Class<Texture2DPair>& type);

    std::string GameLang;
    Ref<Texture2D> Asset;
};

class RawImageLocalizer final : public GenericLocalizer<Texture2D> {
public:
    static void Describe(Class<RawImageLocalizer>& type);

    std::vector<Texture2DPair> Assets;

private:
    void EnsureAll() override;
    void ApplyRender(Texture2D* texture) override;

    Handle<RawImage> Img;
};

}  // namespace veltrane::I18N

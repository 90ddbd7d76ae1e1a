/*
 * Keeps the list of atlases and answers which sprite templates a set of groups offers. An atlas
 * registers at creation and leaves at destruction, and both clear the cached answers, which are
 * plain pointers to sprites that the atlases own.
 */
#include "ui/text/ui_text_atlas.h"

#include <unordered_map>

#include "base/never_destroyed.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

struct Registry {
    std::vector<const UITextAtlas*> atlases;  // in the order of their creation
    std::unordered_map<UITextAtlasEnum, std::vector<UITextSprite*>> resultCache;
};

Registry& TheRegistry() { return NeverDestroyed<Registry>(); }

}  // namespace

void Describe(Enum<UITextAtlasEnum>& type) {
    type.Value("None", UITextAtlasEnum::None);
    for (int number = 1; number <= 8; ++number)
        type.Value("Group" + std::to_string(number), static_cast<UITextAtlasEnum>(1 << number));
}

void UITextAtlas::Describe(Class<UITextAtlas>& type) {
    type.Base<Component>();
    type.Field<&UITextAtlas::group>("group", Authored);
}

const std::vector<UITextSprite*>& UITextAtlas::GetMatchSprites(UITextAtlasEnum testGroup) {
    // An empty result is cached as well. References into an unordered_map survive later
    // insertions, so the returned list stays in place until the cache is cleared.
    const auto [cached, isNew] = TheRegistry().resultCache.try_emplace(testGroup);
    std::vector<UITextSprite*>& matches = cached->second;
    if (!isNew) return matches;
    for (const UITextAtlas* atlas : TheRegistry().atlases) {
        // One common bit is enough: Group1 and Group3 together are 2 | 8 = 10, which matches an
        // atlas of 8. None matches nothing.
        if (!(static_cast<int>(atlas->useGroup) & static_cast<int>(testGroup))) continue;
        for (const auto& sprite : atlas->sprites) matches.push_back(sprite.Get());
    }
    return matches;
}

void UITextAtlas::OnCreate() {
    Registry& registry = TheRegistry();
    GetGameObject().SetActive(false);
    if (std::ranges::count(registry.atlases, group, &UITextAtlas::useGroup) > 0) {
        // A rejected atlas is hidden already but keeps useGroup at None and stays out of the
        // registry.
        Logger::Warning("UITextAltas 相同组只能存在一个，请检查逻辑：" + NameOf(group), &GetGameObject());
        return;
    }

    for (const auto& child : GetGameObject().GetChildren()) {
        if (RectTransform* rect = RectTransform::Of(*child))
            sprites.emplace_back(Make<UITextSprite>())->SetAsParentSprite(*rect);
    }
    // From here on useGroup counts, so a later change of `group` has no effect.
    useGroup = group;
    registry.atlases.push_back(this);
    registry.resultCache.clear();
}

void UITextAtlas::OnDestroy() {
    // The cache goes before the sprites, so that it never points at freed templates.
    if (std::erase(TheRegistry().atlases, this) > 0) TheRegistry().resultCache.clear();
    sprites.clear();
}

}  // namespace veltrane

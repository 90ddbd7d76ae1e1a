/*
 * Builds the canvas and rectangles that tests lay out, over one default font that is loaded at
 * first need.
 */
#include "support/canvas/canvas_scene.h"

#include "base/files.h"

namespace veltrane::test {

Font& UseTestFont() {
    if (!Font::GetDefault()) Font::SetDefault(Make<Font>(ReadFile(fontPath)).Get());
    return *Font::GetDefault();
}

Canvas& MakeCanvas() {
    UseTestFont();
    return GameObject::Create("Canvas").AddComponent<Canvas>();
}

RectTransform& AddRect(const Component& parent, Rect place, std::string name) {
    auto& rect = GameObject::Create(std::move(name), &parent.GetGameObject()).AddComponent<RectTransform>();
    // With both anchors in the lower left corner, the offsets are plain positions, whatever the
    // parent's size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetOffsets(place.Min(), place.Max());
    return rect;
}

}  // namespace veltrane::test

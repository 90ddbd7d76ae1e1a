#pragma once

#include <initializer_list>
#include <string>

#include "support/canvas/canvas_scene.h"
#include "ui/text/ui_text.h"

namespace veltrane::test {

// 160 by 200 units in the lower left corner of the screen, its pivot at its upper left. At its size an
// ideograph is 32 wide, the ascent is 30, the margin above it 2, and lines are 38 apart.
inline UIText& AddRichText(std::string content, const Canvas& canvas = MakeCanvas()) {
    auto& text = AddElement<UIText>(canvas, {});
    text.GetRectTransform().SetPivot({0, 1});
    text.GetRectTransform().SetOffsets({0, 0}, {160, 200});
    text.SetFontSize(32);
    text.SetText(std::move(content));
    return text;
}

struct SpriteTemplate {
    std::string name;
    Vector2 size{40, 40};
};

inline UITextAtlas& AddAtlas(UITextAtlasEnum group, std::initializer_list<SpriteTemplate> sprites,
                             GameObject* parent = nullptr) {
    GameObject& object = GameObject::Create("atlas", parent);
    object.SetActive(false);
    auto& atlas = object.AddComponent<UITextAtlas>();
    atlas.group = group;
    for (const auto& [name, size] : sprites) AddRect(atlas, Rect::FromCorners({}, size), name);
    object.SetActive(true);
    return atlas;
}

}  // namespace veltrane::test

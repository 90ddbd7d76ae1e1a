#pragma once

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/content/font/font.h"

namespace veltrane::test {

// Covers Latin and Chinese.
inline constexpr char fontPath[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Makes that font the default.
Font& UseTestFont();

// An overlay canvas over the screen with one unit for each pixel. Its texts have the test font.
Canvas& MakeCanvas();

// A child object at `place`, counted from the lower left corner of its parent. Its pivot is its middle.
RectTransform& AddRect(const Component& parent, Rect place, std::string name = "element");

template <class T>
T& AddElement(const Component& parent, Rect place, std::string name = "element") {
    return AddRect(parent, place, std::move(name)).GetGameObject().template AddComponent<T>();
}

}  // namespace veltrane::test

#pragma once

#include <string_view>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/canvas/text/text_layout.h"

namespace veltrane::inline Engine {

struct GuiStyle {
    int32_t fontSize = 14;
    Color textColor = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
};

// Immediate-mode drawing for debug overlays, on top of everything, in the default font. Call it from
// Component::OnGui when the event is Repaint. Rectangles are in pixels from the UPPER left corner of the
// screen, with y down.
class Gui {
public:
    // These two give the room inside.
    static Rect Box(Rect rect);
    static Rect Window(Rect rect, std::string_view title);

    // Lines break only at line feeds, and nothing is cut off.
    static void Label(Rect rect, std::string_view text, const GuiStyle& style = {});
    static Vector2 Measure(std::string_view text, const GuiStyle& style = {});
    // A box just large enough for its text.
    static void TextBox(Vector2 corner, std::string_view text, const GuiStyle& style = {});
};

}  // namespace veltrane::inline Engine

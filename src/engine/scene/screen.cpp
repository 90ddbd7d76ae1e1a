/*
 * Holds the drawing surface's size and unsafe margins, as last given to Resize.
 */
#include "engine/scene/screen.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Screen::Describe(Class<Screen>& type) {
    type.Property<&GetWidth>("width");
    type.Property<&GetHeight>("height");
    type.Property<&GetSafeArea>("safeArea");
}

Rect Screen::GetSafeArea() {
    // At 540 by 960 with only a top margin of 40, the corners are (0, 0) and (540, 920).
    return Rect::FromCorners({margins.left, margins.bottom}, {width - margins.right, height - margins.top});
}

void Screen::Resize(int32_t newWidth, int32_t newHeight, RectOffset unsafeMargins) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    margins = unsafeMargins;
}

}  // namespace veltrane::inline Engine

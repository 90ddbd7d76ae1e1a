#pragma once

#include "base/geometry.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

// The surface that the game is drawn on, in pixels from the lower left corner. The window keeps it current.
class Screen {
public:
    static void Describe(Class<Screen>& type);

    // At least 1.
    static int32_t GetWidth() { return width; }
    static int32_t GetHeight() { return height; }
    static Vector2 GetSize() { return {width, height}; }
    // The part that notches and rounded corners leave free.
    static Rect GetSafeArea();

    static void Resize(int32_t newWidth, int32_t newHeight, RectOffset unsafeMargins = {});

private:
    static inline int32_t width = 540;
    static inline int32_t height = 960;
    static inline RectOffset margins;
};

}  // namespace veltrane::inline Engine

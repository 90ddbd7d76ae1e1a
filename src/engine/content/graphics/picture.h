#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

namespace veltrane::inline Engine {

// Plain pixels, which any thread may decode, encode and hand on.
struct Picture {
    // No picture or texture is wider or higher.
    static constexpr int32_t maxSide = 8192;

    // PNG or JPEG. Throws for anything else, and for a picture that is damaged or too large.
    static Picture Decode(std::string_view file);
    std::string EncodePng() const;

    // From the lower left corner.
    Color32 At(int32_t x, int32_t y) const { return pixels.at(static_cast<size_t>(y) * width + x); }

    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color32> pixels;  // row by row, the bottom one first
};

}  // namespace veltrane::inline Engine

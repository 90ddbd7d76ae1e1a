#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/content/graphics/picture.h"

namespace veltrane {

void PrintTo(const Color32& color, std::ostream* stream);

}  // namespace veltrane

namespace veltrane::test {

// Really draws the frame that ran last, without a display. Earlier frames are drawn only if this was called
// for them too, which matters for a render texture that is filled once.
Picture DrawScreen();
// The same into a PNG file, to look at.
void SaveScreen(const std::filesystem::path& file);

// Matches a pixel whose channels are each within `tolerance` of 255 steps.
testing::Matcher<Color32> LooksLike(Color color, int tolerance = 3);

}  // namespace veltrane::test

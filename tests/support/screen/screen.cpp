#include "support/screen/screen.h"

#include <fmt/format.h>

#include "base/files.h"
#include "engine/platform/window/window.h"

namespace veltrane {

void PrintTo(const Color32& color, std::ostream* stream) {
    *stream << fmt::format("rgba({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

}  // namespace veltrane

namespace veltrane::test {
namespace {

MATCHER_P2(IsCloseTo, color, tolerance, "") {
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b),
                     std::abs(arg.a - color.a)}) <= tolerance;
}

}  // namespace

Picture DrawScreen() { return Window::GetOrOpenOffscreen().TakeScreenshot(); }

void SaveScreen(const std::filesystem::path& file) { WriteFile(file, DrawScreen().EncodePng()); }

testing::Matcher<Color32> LooksLike(Color color, int tolerance) {
    return IsCloseTo(Color32::From(color), tolerance);
}

}  // namespace veltrane::test

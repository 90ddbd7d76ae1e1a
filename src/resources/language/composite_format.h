#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veltrane::I18N {

// Replaces each "{index}" with that argument. "{index,width}" pads it on the left, or on the right for a
// negative width, and a ":style" after either means nothing for a text. "{{" and "}}" stand for one brace.
// Throws for any other brace, and for an index without an argument.
std::string CompositeFormat(std::string_view format, std::span<const std::string> arguments);

}  // namespace veltrane::I18N

#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// The message as well-formed UTF-8, without stamps such as "[12:03:04.567]" that its writer put in.
std::string WithoutTimeStamps(std::string_view message);

// The start of the text. Half a surrogate pair at the cut becomes U+FFFD, as it does when a server that
// counts the same way cuts and encodes.
std::string FirstUtf16Units(std::string_view text, size_t count);

}  // namespace veltrane

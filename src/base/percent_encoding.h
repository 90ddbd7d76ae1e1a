#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// Escapes the bytes that no address may hold (controls, the space, all beyond ASCII) and those in `reserved`.
std::string PercentEncode(std::string_view text, std::string_view reserved);
// A "%" without two hexadecimal digits after it stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace veltrane

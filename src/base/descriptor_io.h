#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrane {

// All of it, or false with errno.
bool WriteAll(int descriptor, std::string_view content);
// The rest of the file, or none with errno.
std::optional<std::string> ReadAll(int descriptor);

}  // namespace veltrane

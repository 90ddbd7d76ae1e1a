#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// A file's text as well-formed UTF-8. A byte-order mark chooses between UTF-8, UTF-16 and UTF-32 and is
// dropped; without one the file is taken as UTF-8.
std::string DecodeTextFile(std::string_view bytes);

}  // namespace veltrane

#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// Turns a module's source into the content of its script file, and that back into the source: each byte is
// combined by exclusive-or with the next byte of the repeated key. This keeps the text from casual readers
// and is no protection. An empty key changes nothing.
std::string Scramble(std::string content, std::string_view key);

}  // namespace veltrane

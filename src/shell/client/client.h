#pragma once

#include <string>
#include <vector>

namespace veltrane {

// The exit status for a wrong option or an unusable install.
inline constexpr int failureStatus = 2;

// The whole life of the client program, from its command line (its own path first) to its exit status: 0 or
// the code that the game quit with, or 2, after one line on standard error, when it cannot do as asked.
int RunClient(const std::vector<std::string>& arguments);

}  // namespace veltrane

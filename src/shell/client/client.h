#pragma once

#include <string>
#include <vector>

namespace veltrane {

// The whole life of the client program, from its command line (its own path first) to its exit status: 0 or
// the code that the game quit with, or 2, after one line on standard error, when it cannot do as asked.
int RunClient(const std::vector<std::string>& arguments);

// Says why in that one line, and ends the client with status 2 after this frame.
void GiveUp(const std::string& reason);

}  // namespace veltrane

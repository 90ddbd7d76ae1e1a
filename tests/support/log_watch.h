#pragma once

#include <string>
#include <vector>

namespace veltrane::test {

void WatchLog();
// The warnings, errors and exceptions logged since the last call. Any left at its end fail the test.
std::vector<std::string> TakeProblems();
// The information lines logged since the last call.
std::vector<std::string> TakeInfos();

}  // namespace veltrane::test

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "fuzz_target.h"
#include "support/log_watch.h"

namespace veltrane::test {
namespace {

// Replays every kept input of this target; FUZZ_CASES names their folder.
TEST(FuzzCases, EveryKeptInputIsReadSafely) {
    fuzz::SetUp();
    size_t count = 0;
    for (const auto& file : std::filesystem::directory_iterator(FUZZ_CASES)) {
        SCOPED_TRACE(file.path().filename().string());
        fuzz::Run(ReadFile(file.path()));
        TakeProblems();  // damaged input is meant to be reported
        ++count;
    }
    EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace veltrane::test

// The harness that every test program runs its cases in.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/preferences.h"
#include "engine/scene/application.h"
#include "support/process/child_process.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

namespace fs = std::filesystem;

constexpr char childCase[] = "VELTRANE_HARNESS_CHILD";

// The case runs itself again in a process whose temporary folder is its own. There it does what the game's
// tests do: it gives the client a data folder of the case's own and changes a preference, which the shutdown
// after the case saves.
TEST(Harness, ACaseLeavesNoTemporaryFolderBehind) {
    if (std::getenv(childCase)) {
        const TemporaryFolder data;
        Application::persistentDataPath = data.Path();
        Preferences::SetString("langset", "DE");
        return;
    }
    const TemporaryFolder temporary;
    ChildProcess child(
        {"env", fmt::format("{}=1", childCase), "TMPDIR=" + temporary.Path().string(),
         fs::read_symlink("/proc/self/exe"),
         "--gtest_filter=" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
             testing::UnitTest::GetInstance()->current_test_info()->name()});
    ASSERT_EQ(child.Wait(), 0) << child.GetOutput();
    EXPECT_THAT(child.GetOutput(), testing::HasSubstr("[  PASSED  ] 1 test"));
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(temporary.Path())) left.push_back(entry.path());
    EXPECT_THAT(left, testing::IsEmpty());
}

}  // namespace
}  // namespace veltrane::test

#include <cstdlib>

#include "base/files.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/gyroscope.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/window/sdl_subsystem.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

TEST(Gyroscope, IsReadOnlyWhileEnabledAndAtItsInterval) {
    Gyroscope::Simulate({0.5f, 0, 0});
    RunFrames();
    EXPECT_EQ(Gyroscope::GetGravity().x, 0);
    Gyroscope::enabled = true;
    RunFrames();
    EXPECT_EQ(Gyroscope::GetGravity().x, 0.5f);

    Gyroscope::Simulate({1, 0, 0});
    // After 0.08 s the old reading still holds; after 0.12 s in all the new one has been taken.
    RunFor(0.08);
    EXPECT_EQ(Gyroscope::GetGravity().x, 0.5f);
    RunFor(0.04);
    EXPECT_EQ(Gyroscope::GetGravity().x, 1);
}

TEST(Clipboard, WithoutADisplayKeepsTheTextToItself) {
    KeepAwayFromDisplay();
    Clipboard::SetText("copied");
    EXPECT_FALSE(Clipboard::IsShared());
    EXPECT_EQ(Clipboard::GetText(), "copied");
}

TEST(UrlOpener, PassesTheAddressAsOneArgumentAndNeverAnOption) {
    const TemporaryFolder folder;
    // The script records its argument count and first argument. It writes to another name and
    // renames the result, so the wait below cannot see a half-written file.
    WriteFile(folder / "xdg-open",
              "#!/bin/sh\nprintf '%s:%s' $# \"$1\" > \"$0.part\"\nmv \"$0.part\" \"$0.got\"\n");
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // The folder comes first so that the script is found before an installed one; the other two
    // let it find `mv`.
    setenv("PATH", (folder.Path().string() + ":/bin:/usr/bin").c_str(), 1);

    OpenWithSystem("--manual");
    EXPECT_EQ(TakeProblems().size(), 1u);

    // A shell would split this at the space and expand the `$(id)` and the backticks. The leading
    // 1 shows that it arrived whole.
    const std::string url = "https://example.org/a b?x=$(id)&y='1';`id`";
    OpenWithSystem(url);
    ASSERT_TRUE(RunUntil([&] { return exists(folder / "xdg-open.got"); }));
    EXPECT_EQ(ReadFile(folder / "xdg-open.got"), "1:" + url);
}

}  // namespace
}  // namespace veltrane::test

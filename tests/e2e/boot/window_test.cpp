/*
 * Runs the client in a real window on a virtual display and answers its message boxes with mouse
 * clicks, which a headless run cannot show. Open() starts the client at 200 by 100 pixels, and
 * ClickUntil() aims at one half of that window and clicks until a given effect is seen. The server
 * must be spoiled before Open(), and mended before the click that asks for another try.
 */
#include <csignal>
#include <cstdlib>

#include "base/files.h"
#include "support/frames.h"
#include "support/game/tiny_game.h"
#include "support/process/virtual_display.h"

namespace veltrane::test {
namespace {

using namespace testing;

struct BootInAWindow : TinyGame {
    ChildProcess Open() const { return ChildProcess(Command({"--size", "200x100"})); }

    // The log does not tell when the box can be hit, so this clicks until the click has had its effect.
    // The right half of the window confirms, the left half cancels.
    void ClickUntil(bool confirm, const std::function<bool()>& answered) const {
        display.Send({"mousemove", "--window", "%1", confirm ? "150" : "50", "50"});
        // The effect is looked for before another click is sent, so no click follows once it has
        // been seen.
        ASSERT_TRUE(RunUntil([&] {
            if (answered()) return true;
            ChildProcess({"xdotool", "click", "1"}).Wait();
            return false;
        }));
    }

    // A member of the fixture outlives the clients, which are local to the tests, so no client
    // loses its display while it runs.
    const VirtualDisplay display;
};

TEST_F(BootInAWindow, ServerDownThenRetry) {
    Ship();
    server.Spoil("", HttpFault::NotFound);
    ChildProcess client = Open();
    ASSERT_TRUE(client.WaitForOutput("load update list failed：")) << client.GetErrors();
    server.Mend();
    ClickUntil(true, [&] { return CountOf(client.GetOutput(), "standard:1") > 0; });
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(), HasSubstr("entry module: hello 1"));
}

TEST_F(BootInAWindow, TheWindowIsNamedAfterTheProduct) {
    Replace("game.json", R"("java": {)", R"("config": {"productName": "Tiny Planet"}, "java": {)");
    Write("scripts/root.js", "");
    Ship();
    ChildProcess client = Open();
    // The anchors demand the whole title, and xdotool ends with 0 once a visible window has it.
    EXPECT_TRUE(RunUntil([] {
        return ChildProcess({"xdotool", "search", "--onlyvisible", "--name", "^Tiny Planet$"}).Wait() == 0;
    }));
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
}

TEST_F(BootInAWindow, ServerDownThenCancelQuits) {
    Ship();
    server.Spoil("", HttpFault::NotFound);
    ChildProcess client = Open();
    ASSERT_TRUE(client.WaitForOutput("load update list failed：")) << client.GetErrors();
    // Cancelling leaves nothing more to log, so the end of the process is itself the sign that the
    // click arrived.
    ClickUntil(false, [&] { return client.HasEnded(); });
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(), Not(HasSubstr("entry module")));
    EXPECT_THAT(server.Requests("tsbytes"), IsEmpty());
}

// On a machine without a sound card the log says so in one line, and the sound library adds nothing.
TEST_F(BootInAWindow, VideoPlaysWithoutNoiseFromTheSoundLibrary) {
    Write("builtin/splashVideo.txt", "");
    Write("streaming/logo.mp4", ReadFile(VIDEO_FILE));
    Ship();
    ChildProcess client = Open();
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(), AllOf(HasSubstr("FinishedPlaying"), HasSubstr("entry module: hello 1")));
    EXPECT_THAT(client.GetErrors(), Not(HasSubstr("ALSA lib")));
}

TEST_F(BootInAWindow, NewInstallerGoesToTheOpenerAsOneArgument) {
    // A shell would split this at the space, the ampersand and the semicolon and run the part in
    // $( ), so it arrives whole only if no shell handles it.
    const std::string url = "https://example.com/set up.exe?a=1&b=$(id);'c'";
    Replace("game.json", R"("ship")",
            R"("installer": {"fixver": "2.0.0.0", "url": ")" + url + R"("}, "ship")");
    Ship();
    const auto opener = folder / "bin/xdg-open", opened = folder / "bin/xdg-open.arguments";
    // Prints each argument in its own brackets, so one pair means one argument. The text is
    // written under another name and then moved, so the file that the test waits for is complete
    // as soon as it exists.
    WriteFile(opener, "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.new\" && mv \"$0.new\" \"$0.arguments\"\n");
    permissions(opener, std::filesystem::perms::owner_all);
    // Put in front of PATH before the client starts, so that the client inherits it and finds this
    // opener first.
    setenv("PATH", (opener.parent_path().string() + ":" + std::getenv("PATH")).c_str(), 1);

    ChildProcess client = Open();
    ClickUntil(true, [&] { return exists(opened); });
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_EQ(ReadFile(opened), "[" + url + "]");
    EXPECT_THAT(server.Requests("version.txt"), IsEmpty());
}

}  // namespace
}  // namespace veltrane::test

/*
 * Checks how long the splash scene lasts before the "root" scene takes over, with and without a
 * video, and that a broken console layout does not hold it up. Files must be written before the
 * game is shipped and launched.
 */
#include "base/files.h"
#include "booted_game.h"
#include "engine/platform/preferences.h"
#include "engine/platform/video/video_player.h"

namespace veltrane::test {
namespace {

using namespace testing;

struct Splash : BootedGame {
    VideoPlayer& LaunchWithVideo() {
        Write("builtin/splashVideo.txt", "");
        Write("streaming/logo.mp4", ReadFile(VIDEO_FILE));
        Ship();
        Launch();
        // Set after the launch but before the first frame, in which the splash creates its player.
        Preferences::SetInt("EnableBgm", 0);
        Preferences::SetInt("BgmVolume", 50);
        // A single frame of zero seconds creates the player without using up any of the time that
        // the tests measure.
        RunFrames(1, 0);
        return *GameObject::FindComponent<VideoPlayer>();
    }

    static bool IsOver() { return SceneManager::GetActiveScene().name == "root"; }
};

TEST_F(Splash, LastsOneFrameWithoutAVideo) {
    Ship();
    Launch();
    RunFrames();
    EXPECT_TRUE(IsOver());
    EXPECT_EQ(Application::targetFrameRate, 60);
}

TEST_F(Splash, ConsoleThatCannotBeBuiltIsOneWarningAndTheSplashGoesOn) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { std::filesystem::remove(game / "builtin/outputPanel.prefab"); },
         "the install's builtin.ab has no layout \"outputPanel\" with an ElementsMapper"},
        {[&] { Replace("builtin/outputPanel.prefab", R"("Name": "btnHide")", R"("Name": "other")"); },
         "the layout \"outputPanel\" of the install's builtin.ab lacks a usable \"btnHide\""},
    };
    // Each case begins from a fresh copy of the prefab, since the case before has removed or
    // altered it.
    for (const auto& [spoil, reason] : cases) {
        copy("tests/e2e/game/builtin/outputPanel.prefab", game / "builtin",
             std::filesystem::copy_options::overwrite_existing);
        spoil();
        Ship();
        Launch();
        RunFrames();
        EXPECT_TRUE(IsOver()) << reason;
        EXPECT_THAT(TakeProblems(), ElementsAre("there is no console: " + reason));
        EXPECT_FALSE(GameObject::Find("/outputPanel"));
    }
}

TEST_F(Splash, VideoFollowsTheMusicPreferences) {
    const VideoPlayer& player = LaunchWithVideo();
    EXPECT_TRUE(player.audioMuted);
    EXPECT_EQ(player.audioVolume, 0.5f);
}

// The limit runs from the last advance of the video, so the two seconds paused at the start must
// not count.
TEST_F(Splash, EndsThreeSecondsOfGameTimeAfterTheVideoLastAdvanced) {
    VideoPlayer& player = LaunchWithVideo();
    player.Pause();
    RunFor(2);
    player.Play();
    // Tiny frames catch the first advance closely, which restarts the three seconds.
    ASSERT_TRUE(RunUntil([&] { return player.GetTime() > 0; }, 1e-5));
    player.Pause();

    // Ten seconds at time scale 0 add nothing. Then 2.9 seconds stay below the limit, and the next
    // few frames pass it.
    Time::SetTimeScale(0);
    RunFor(10);
    Time::SetTimeScale(1);
    RunFor(2.9);
    EXPECT_FALSE(IsOver());
    for (int frame = 0; frame < 10 && !IsOver(); ++frame) RunFrames();
    EXPECT_TRUE(IsOver());
    EXPECT_THAT(TakeProblems(), ElementsAre("video play timeout"));
}

}  // namespace
}  // namespace veltrane::test

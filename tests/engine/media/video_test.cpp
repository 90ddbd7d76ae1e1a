/*
 * Plays a short clip, red at first and blue at the end, through a real player while frames are
 * run, and watches the picture, the mixed sound, the clock and the events. Events are gathered as
 * words, with the error code appended where there is one. Loading takes a number of frames, so
 * tests wait for a condition before they check.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "base/files.h"
#include "engine/platform/video/video_player.h"
#include "engine/world/audio/audio_mixer.h"
#include "reflect/class.h"
#include "support/frames.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

using testing::ElementsAre;

struct Video : testing::Test {
    Video() {
        player.events.Add([this](VideoPlayer&, VideoEventType type, VideoErrorCode code) {
            events.push_back(NameOf(type) + (code == VideoErrorCode::None ? "" : ":" + NameOf(code)));
        });
    }

    bool PlayUntil(const std::function<bool()>& condition) {
        return test::RunUntil(condition, test::frameSeconds);
    }
    Color32 Pixel() const { return Color32::From(player.GetTexture()->GetPixel(4, 4)); }

    VideoPlayer& player = GameObject::Create("video").AddComponent<VideoPlayer>();
    std::vector<std::string> events;
};

TEST_F(Video, PlaysPictureAndSoundToTheEnd) {
    player.OpenMedia(MEDIA_FOLDER "/clip.mp4", true);
    ASSERT_TRUE(PlayUntil([&] { return player.GetTime() > 0.2; }));
    EXPECT_GT(Pixel().r, 200);
    std::vector<float> sound(9600);
    AudioMixer::Mix(sound);
    EXPECT_GT(std::ranges::max(sound), 0.02f);

    ASSERT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
    EXPECT_GT(Pixel().b, 200);
    EXPECT_NEAR(player.GetTime(), 1, 0.05);
    // Compared without order, so the test fixes that each comes exactly once but not which comes
    // first.
    EXPECT_THAT(events, testing::UnorderedElementsAre("ReadyToPlay", "Started", "FirstFrameReady",
                                                      "FinishedPlaying"));
}

TEST_F(Video, SeeksWhilePausedAndLoops) {
    int seeks = 0, loops = 0;
    player.seekCompleted.Add([&](VideoPlayer&) { ++seeks; });
    player.loopPointReached.Add([&](VideoPlayer&) { ++loops; });
    player.OpenMedia(MEDIA_FOLDER "/clip.mp4", false);
    player.Seek(0.75);
    // The completed seek alone is not enough to wait for: a texture must exist and show the blue
    // part, although playback has not been started.
    ASSERT_TRUE(PlayUntil([&] { return seeks == 1 && player.GetTexture() && Pixel().b > 200; }));
    EXPECT_EQ(player.GetTime(), 0.75);

    player.loop = true;
    player.Play();
    ASSERT_TRUE(PlayUntil([&] { return loops == 2; }));
    // Wrapping around is reported as a loop point and must not count as finishing.
    EXPECT_THAT(events, testing::Not(testing::Contains("FinishedPlaying")));
}

TEST_F(Video, AMissingOrBrokenFileIsAnErrorEvent) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "cut.mp4", ReadFile(MEDIA_FOLDER "/clip.mp4").substr(0, 500));
    for (const char* name : {"none.mp4", "cut.mp4"}) {
        // The same player is reused, so the words of the previous file have to go first.
        events.clear();
        player.OpenMedia((folder / name).string(), true);
        ASSERT_TRUE(PlayUntil([&] { return !events.empty(); }));
        EXPECT_THAT(events, ElementsAre("Error:LoadFailed"));
    }
}

TEST_F(Video, AFileThatNeverDeliversStandsStillAndCanBeClosed) {
    const test::TemporaryFolder folder;
    // Opening a pipe for reading blocks until someone writes to it, and nobody does. Frames must
    // still run, the clock must stay at zero, and closing must not wait for the file.
    ASSERT_EQ(mkfifo((folder / "stalled.mp4").c_str(), 0600), 0);
    player.OpenMedia((folder / "stalled.mp4").string(), true);
    test::RunFor(1);
    EXPECT_EQ(player.GetTime(), 0);
    player.CloseMedia();
    EXPECT_THAT(events, testing::IsEmpty());
}

}  // namespace
}  // namespace veltrane

/*
 * Drives simulated frames to compare the game clocks with each other and to fix when log listeners
 * are called.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/logger.h"
#include "engine/scene/time.h"
#include "support/frames.h"

namespace veltrane {
namespace {

TEST(Time, GameTimeIsScaledAndCappedWhileTheOtherClocksAreNot) {
    Time::SetTimeScale(0.5f);
    test::RunFrames(1, 10);
    test::AdvanceClock(1);
    // The 10 second frame counts as 1/3 second, and the scale halves that to 1/6.
    EXPECT_FLOAT_EQ(Time::GetTime(), 1.0f / 6);
    EXPECT_EQ(Time::GetUnscaledTime(), 10);
    // The extra second passed outside a frame, so only this clock shows it.
    EXPECT_EQ(Time::GetRealtime(), 11);
}

TEST(Logger, MainThreadListenersHearOtherThreadsNextFrameAndNeverThemselves) {
    std::vector<std::string> heard;
    const Logger::Listener listener = [&](const LogLine& line) {
        heard.push_back(line.message);
        Logger::Info("echo");
    };
    Logger::AddMainThreadListener(listener);
    std::thread([] { Logger::Info("far"); }).join();
    Logger::Info("near");
    test::RunFrames();
    Logger::RemoveListener(listener);
    Logger::Info("unheard");
    // "far" was logged first but waits for the frame, while "near" is heard at once. No "echo"
    // comes back to its own listener.
    EXPECT_THAT(heard, testing::ElementsAre("near", "far"));
}

}  // namespace
}  // namespace veltrane

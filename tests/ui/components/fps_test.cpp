/*
 * Drives the FPS overlay through simulated frames and checks the rate it measures, its averages
 * over recorded frame timings and whether its window reaches the screen.
 */
#include "ui/overlays/fps.h"

#include <gmock/gmock.h>

#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/screen/screen.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

TEST(Fps, MeasuresTheRateAndAveragesOnlyTheFramesSampled) {
    auto& meter = SpawnAs<FPS>(R"({"type": "FPS", "interval": 0})");
    RunFrames(2, 0);
    EXPECT_EQ(meter.GetFps(), 0);
    meter.interval = 0.3f;
    RunFor(2, 1.0 / 64);
    EXPECT_EQ(meter.GetFps(), 64);

    FrameTimings::Record({2, 1});
    FrameTimings::Record({4, 2});
    // Far more frames than were recorded: the average reads 0 until the next update cuts the
    // request to the 2 on hand. Asking for 100 afterwards still averages those two, (2 + 4) / 2 =
    // 3 and (1 + 2) / 2 = 1.5.
    meter.recordFrames = 4'000'000'000;
    EXPECT_EQ(meter.GetCpuFrameTime(), 0);
    RunFrames();
    EXPECT_EQ(meter.recordFrames, 2u);
    meter.recordFrames = 100;
    EXPECT_EQ(meter.GetCpuFrameTime(), 3);
    EXPECT_EQ(meter.GetGpuFrameTime(), 1.5);
}

TEST(Fps, DrawsItsWindowOnlyWhenAskedTo) {
    UseTestFont();
    auto& meter = SpawnAs<FPS>(R"({"type": "FPS"})");
    for (const bool shown : {true, false}) {
        meter.showGUI = shown;
        RunFrames();
        EXPECT_EQ(std::ranges::count(DrawScreen().pixels, Color32::White()) > 100, shown);
    }
}

}  // namespace

}  // namespace veltrane::test

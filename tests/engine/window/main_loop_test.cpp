/*
 * Runs the main loop to its end, by quitting or by the frame limit, and checks the pacing
 * arithmetic apart from it. A component advances the manual clock by a known amount in each frame,
 * so recorded timings can be compared with exact figures. The pacer is given its times directly
 * and needs no clock.
 */
#include "engine/platform/main_loop.h"

#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_timings.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/world/camera.h"
#include "engine/world/graphics.h"
#include "engine/world/quality_settings.h"
#include "support/frames.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

// Frame n takes n milliseconds. The third shows a mesh that goes with it, and quits.
struct ShortGame : Component {
    void OnFrame() override {
        AdvanceClock(Time::GetFrameCount() / 1000.0);
        if (Time::GetFrameCount() < 3) return;
        const Ref<Mesh> mesh = Mesh::Quad().Clone();
        Graphics::DrawMesh(*mesh, glm::translate(Matrix4(), {0, 0, 1}), nullptr, 0);
        // The mesh is given up in the frame that draws it, so the draw call must still find it
        // when the picture is made.
        mesh->Destroy();
        Application::Quit(7);
    }
};

TEST(MainLoop, EndsWithTheFrameThatQuitsAndKeepsItsPictureAndTimings) {
    GameObject::Create("camera").AddComponent<Camera>().GetGameObject().AddComponent<ShortGame>();
    const auto screenshot = RunMainLoop({.frameLimit = 100, .takeScreenshot = true});
    EXPECT_EQ(Time::GetFrameCount(), 3);
    EXPECT_THAT(screenshot.value().At(270, 480), LooksLike(Color::White()));

    FrameTiming timings[5];
    ASSERT_EQ(FrameTimings::GetLatest(timings), 3u);
    // The newest frame comes first: 3 ms, then 2, then 1. The array has room for five, but only
    // three are filled.
    EXPECT_NEAR(timings[0].cpuFrameTime, 3, 1e-6);
    EXPECT_NEAR(timings[2].cpuFrameTime, 1, 1e-6);
}

TEST(MainLoop, StopsAtTheLimit) {
    // No screenshot was asked for, so the result is empty.
    EXPECT_FALSE(RunMainLoop({.frameLimit = 4}));
    EXPECT_EQ(Time::GetFrameCount(), 4);
}

TEST(FramePacer, TheSlowestOfTargetDisplayAndPauseHolds) {
    const struct {
        int32_t target, vSyncCount;
        bool paused;
        double period;
    } cases[] = {{-1, 0, false, 0},    {0, -1, false, 0},   {100, 0, false, 0.01}, {100, 1, false, 0.02},
                 {-1, 2, false, 0.04}, {10, 2, false, 0.1}, {-1, 0, true, 0.1}};
    // The display runs at 50 Hz, so a count of 1 means 0.02 s and 2 means 0.04 s. The longest
    // period wins: a target of 100 gives way to 0.02, while a target of 10 keeps its 0.1. Zero
    // means no wait.
    for (const auto& [target, vSyncCount, paused, period] : cases) {
        Application::targetFrameRate = target;
        QualitySettings::vSyncCount = vSyncCount;
        EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(50, paused), period) << target << " " << vSyncCount;
    }
}

TEST(FramePacer, KeepsItsBeatButDoesNotCatchUp) {
    // With a period of 1, frames ending at 0.25 and 1.5 wait for the beats at 1 and 2. The one
    // ending at 10 is long past its beat, so the beat starts again there and the next is due at
    // 11. Catching up would make the last wait 0.
    const std::pair<double, double> endsAndWaits[] = {{0.25, 0.75}, {1.5, 0.5}, {10, 0}, {10.25, 0.75}};
    FramePacer pacer;
    for (const auto& [end, wait] : endsAndWaits) EXPECT_EQ(pacer.WaitAfterFrame(end, 1), wait) << end;
}

}  // namespace
}  // namespace veltrane::test

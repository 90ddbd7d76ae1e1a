/*
 * Drives the engine's frame loop by hand, on a clock that tests move themselves, and runs work
 * that lasts for one test case. The clock and the work lists live as long as the process, so cases
 * share them: UseManualClock sets the time back to 0, and DropCaseWork empties the lists.
 */
#include "support/frames.h"

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "base/maths.h"
#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "engine/scene/time.h"

namespace veltrane::test {
namespace {

struct ManualClock : Clock {
    double Now() const override { return now; }

    std::atomic<double> now = 0;
};

struct CaseWork {
    std::array<std::vector<Action>, static_cast<size_t>(Stage::Shutdown) + 1> work;
    std::array<bool, static_cast<size_t>(Stage::Shutdown) + 1> hooked{};
};

}  // namespace

void AddForThisCase(Stage stage, Action work) {
    CaseWork& cases = NeverDestroyed<CaseWork>();
    const auto index = static_cast<size_t>(stage);
    // The hook outlives the case, so `hooked` stays set when the work is dropped. A second hook
    // would run later work twice a frame.
    if (!std::exchange(cases.hooked[index], true)) {
        FrameLoop::Add(stage, [index] {
            // A copy, since the work may add more; each is guarded as the frame loop guards its own.
            for (const Action& each : std::vector(NeverDestroyed<CaseWork>().work[index]))
                Guarded(Action(each));
        });
    }
    cases.work[index].push_back(std::move(work));
}

void DropCaseWork() {
    for (auto& work : NeverDestroyed<CaseWork>().work) work.clear();
}

void UseManualClock() {
    NeverDestroyed<ManualClock>().now = 0;
    Time::SetClock(&NeverDestroyed<ManualClock>());
    Time::Restart();
}

void AdvanceClock(double seconds) { NeverDestroyed<ManualClock>().now += seconds; }

void RunFrames(int count, double secondsEach) {
    for (int frame = 0; frame < count; ++frame) {
        AdvanceClock(secondsEach);
        FrameLoop::RunFrame();
    }
}

// Rounded, since a quotient can fall just short: 0.3 / 0.1 gives 2.999..., which truncation would
// make 2 frames.
void RunFor(double seconds, double secondsEach) { RunFrames(RoundToInt(seconds / secondsEach), secondsEach); }

bool RunUntil(const std::function<bool()>& condition, double secondsEach) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 30s;
    // Checked before the deadline, so a condition that already holds runs no frame, and a late
    // success still counts.
    while (!condition()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(500us);
        RunFrames(1, secondsEach);
    }
    return true;
}

}  // namespace veltrane::test

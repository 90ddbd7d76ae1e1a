#include "support/frames.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "base/maths.h"
#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace veltrane::test {
namespace {

struct ManualClock : Clock {
    double Now() const override { return now; }

    std::atomic<double> now = 0;
};

}  // namespace

void UseManualClock() { Time::SetClock(&NeverDestroyed<ManualClock>()); }

void AdvanceClock(double seconds) { NeverDestroyed<ManualClock>().now += seconds; }

void RunFrames(int count, double secondsEach) {
    for (int frame = 0; frame < count; ++frame) {
        AdvanceClock(secondsEach);
        FrameLoop::RunFrame();
    }
}

void RunFor(double seconds, double secondsEach) { RunFrames(RoundToInt(seconds / secondsEach), secondsEach); }

bool RunUntil(const std::function<bool()>& condition, double secondsEach) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 30s;
    while (!condition()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(500us);
        RunFrames(1, secondsEach);
    }
    return true;
}

}  // namespace veltrane::test

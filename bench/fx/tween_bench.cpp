/*
 * Measures the cost of a running position tween at two scales, 10,000 and 100,000 objects, and
 * checks that steady frames allocate nothing. The objects of the first measurement stay alive and
 * become part of the second.
 */
#include <algorithm>
#include <vector>

#include "engine/scene/frame_loop.h"
#include "fx/tweens/position_tweens.h"
#include "support/figures.h"

namespace {

using namespace veltrane;

void AddTweens(int count) {
    for (int index = 0; index < count; ++index) {
        auto& tween = GameObject::Create("mover").AddComponent<LumTweenPosition>();
        tween.to = {index, 1, 2};
        // PingPong keeps the tweens moving back and forth, so none finishes and drops out of the
        // later frames.
        tween.style = LumTweenStyle::PingPong;
    }
    // First frames build the lists that later ones only walk.
    for (int frame = 0; frame < 3; ++frame) FrameLoop::RunFrame();
}

double MedianFrameSeconds() {
    // An odd number of samples has a true middle: after sorting, index 100 has 100 values on
    // either side.
    std::vector<double> seconds(201);
    for (double& each : seconds) each = bench::SecondsFor(FrameLoop::RunFrame);
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

}  // namespace

int main() {
    AddTweens(10'000);
    const uint64_t before = bench::AllocationCount();
    for (int frame = 0; frame < 100; ++frame) FrameLoop::RunFrame();
    const uint64_t allocations = bench::AllocationCount() - before;
    const double few = MedianFrameSeconds() / 10'000 * 1e9;
    // Adds to the 10,000 that are still running, which makes the 100,000 that the next line
    // divides by.
    AddTweens(90'000);
    const double many = MedianFrameSeconds() / 100'000 * 1e9;

    bench::ReportAtMost("100 frames of 10,000 position tweens", static_cast<double>(allocations), 0,
                        "allocations");
    bench::ReportAtMost("one position tween among 10,000", few, 100, "ns");
    bench::ReportAtMost("one position tween among 100,000", many, 100, "ns");
    FrameLoop::Shutdown();
}

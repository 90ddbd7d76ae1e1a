#pragma once

#include <algorithm>
#include <cstdint>

#include "base/callback.h"
#include "support/figures.h"

namespace veltrane::bench {

// A loop that a script runs, timed again and again. It keeps the best of all rounds, which leaves out those
// in which V8 compiles or collects.
struct BestRound {
    BestRound(Action round, int iterations) : round(std::move(round)), iterations(iterations) {}

    void Measure() {
        const uint64_t before = AllocationCount();
        nanoseconds = std::min(nanoseconds, SecondsFor(round) * 1e9 / iterations);
        allocations = std::min(allocations, AllocationCount() - before);
    }

    Action round;
    int iterations;
    double nanoseconds = 1e9;  // for one iteration
    uint64_t allocations = UINT64_MAX;
};

}  // namespace veltrane::bench

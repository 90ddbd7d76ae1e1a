/*
 * Keeps the latest frame timings in a ring where a new entry overwrites the oldest once it is
 * full.
 */
#include "engine/platform/frame_timings.h"

#include <algorithm>
#include <array>

namespace veltrane::inline Engine {
namespace {

std::array<FrameTiming, FrameTimings::capacity> ring;
size_t recorded = 0;

}  // namespace

void FrameTimings::Record(FrameTiming timing) { ring[recorded++ % capacity] = timing; }

size_t FrameTimings::GetLatest(std::span<FrameTiming> timings) {
    const size_t count = std::min({timings.size(), recorded, capacity});
    // With recorded at 258, the newest is in slot 257 % 256 = 1, followed by 0 and 255.
    for (size_t age = 0; age < count; ++age) timings[age] = ring[(recorded - 1 - age) % capacity];
    return count;
}

}  // namespace veltrane::inline Engine

#pragma once

#include <span>

namespace veltrane::inline Engine {

// In milliseconds.
struct FrameTiming {
    double cpuFrameTime = 0;  // without the wait for the next frame
    double gpuFrameTime = 0;  // 0 when nothing is drawn or the driver cannot tell
};

// How long the last frames took.
class FrameTimings {
public:
    static constexpr size_t capacity = 256;

    // By the main loop after each frame, or by a test.
    static void Record(FrameTiming timing);
    // Fills in the newest first, and tells how many there were.
    static size_t GetLatest(std::span<FrameTiming> timings);
};

}  // namespace veltrane::inline Engine

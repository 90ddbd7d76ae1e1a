#pragma once

#include <cstddef>

#include "engine/scene/time.h"

// The limits that keep a flooding peer from growing the client's memory or freezing its frames.
namespace veltrane::Net {

// A socket stops reading while this much waits for the main thread.
constexpr bool IsBacklogFull(size_t chunks, size_t bytes) { return chunks >= 8192 || bytes >= (2 << 20); }

// What one socket may hand to its handlers in one frame.
class FrameBudget {
public:
    void Spend(size_t chunkBytes) {
        ++chunks;
        bytes += chunkBytes;
    }
    bool IsSpent() const {
        return IsBacklogFull(chunks, bytes) || (chunks > 0 && Time::GetPreciseRealtime() > deadline);
    }

private:
    static constexpr double seconds = 0.03;

    size_t chunks = 0;
    size_t bytes = 0;
    double deadline = Time::GetPreciseRealtime() + seconds;
};

}  // namespace veltrane::Net

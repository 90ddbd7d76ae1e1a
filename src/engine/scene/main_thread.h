#pragma once

#include <functional>

namespace veltrane::inline Engine {

// The thread that runs the frames, and the way back to it from the others.
class MainThread {
public:
    static bool IsCurrent();
    // From any thread. Work runs in the order posted, after a frame's per-frame callbacks. It must not
    // carry a Ref or Handle that another thread still uses.
    static void Post(std::function<void()> work);

    // For the frame loop. What the work itself posts waits for the next call.
    static void RunPosted();
    static void DropPosted();
};

}  // namespace veltrane::inline Engine

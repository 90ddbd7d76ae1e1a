#pragma once

#include <cstdint>

namespace veltrane::inline Engine {

// Spaces frames evenly. Times are in seconds.
class FramePacer {
public:
    // From the target frame rate and the vertical-sync count; the slower of the two holds.
    static double PeriodFor(int32_t refreshRate, bool paused);

    // How long to sleep after a frame that ended at `now`. Oversleeping is made up for in the next frame, but
    // a slow frame is not followed by a burst.
    double WaitAfterFrame(double now, double period);

private:
    double due = 0;
};

}  // namespace veltrane::inline Engine

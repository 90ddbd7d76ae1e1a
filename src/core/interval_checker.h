#pragma once

#include "engine/scene/time.h"

namespace veltrane {

// A gate that opens once for each interval of real time since the application started. Intervals in which
// nobody asked are made up for, one per check.
class IntervalChecker {
public:
    explicit IntervalChecker(float seconds) : interval(seconds) {}

    bool check() {
        if (interval > Time::GetRealtime() - lastTime) return false;
        lastTime += interval;
        return true;
    }

private:
    float interval;
    float lastTime = 0;
};

}  // namespace veltrane

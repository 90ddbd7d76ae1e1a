#pragma once

#include "engine/platform/gl/gl_object.h"

namespace veltrane::inline Engine {

// Measures how long the graphics card works between Begin and End, without ever waiting for it.
class GlTimer {
public:
    GlTimer();

    void Begin();
    void End();
    // Of the latest measurement that has come back; 0 when the driver cannot measure.
    double GetMilliseconds() const { return milliseconds; }

private:
    enum class State { Unsupported, Idle, Measuring, Waiting };

    GlQueryName query;
    State state;
    double milliseconds = 0;
};

}  // namespace veltrane::inline Engine

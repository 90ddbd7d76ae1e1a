#pragma once

#include "base/maths.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

// How the device is tilted.
class Gyroscope {
public:
    static void Describe(Class<Gyroscope>& type);

    static bool IsSupported();
    static inline bool enabled = false;
    // Seconds of real time between readings.
    static inline float updateInterval = 0.1f;

    // In units of g, with x to the right, y up the screen and z out of it. Zero until the first reading,
    // which comes in the frame after it is enabled.
    static Vector3 GetGravity();

    // From now on there is a sensor, and this is what it measures.
    static void Simulate(Vector3 gravity);
};

}  // namespace veltrane::inline Engine

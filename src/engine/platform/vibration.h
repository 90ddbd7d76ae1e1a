#pragma once

#include "base/callback.h"

namespace veltrane::inline Engine {

class Vibration {
public:
    // A short one. Nothing happens on a device that cannot vibrate.
    static void Play();

    // When set, it is called in place of the device's motor.
    static inline Action substitute;
};

}  // namespace veltrane::inline Engine

#pragma once

#include "base/color.h"

namespace veltrane::inline Engine {

// Position and velocity are in the simulation space of the particle's system.
struct Particle {
    // 0 at birth, 1 at death.
    float GetAge() const { return Clamp01(1 - remainingLifetime / startLifetime); }

    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;
    float startSize = 0;
    Color startColor;
};

}  // namespace veltrane::inline Engine

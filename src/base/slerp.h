#pragma once

#include "base/maths.h"

namespace veltrane {

// Turns the direction along an arc while the length changes evenly. Straight when an end is zero.
Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t);

}  // namespace veltrane

#pragma once

#include "base/maths.h"

namespace veltrane {

// A smooth field of pushes, from -1 to 1 on each axis. The push along an axis depends only on the other
// two coordinates, so the field swirls without gathering things in one place.
Vector3 TurbulenceAt(Vector3 point);

}  // namespace veltrane

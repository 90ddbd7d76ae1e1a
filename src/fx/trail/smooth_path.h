#pragma once

#include <span>
#include <vector>

#include "base/maths.h"

namespace veltrane {

// Replaces `smoothed` with a line that runs through the corners, at least two, in Bezier curves. It has
// more points where it bends more.
void SmoothPath(std::span<const Vector3> corners, std::vector<Vector3>& smoothed);

}  // namespace veltrane

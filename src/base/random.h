#pragma once

namespace veltrane {

// Uniform, both ends included. For looks, not for secrets.
float RandomRange(float min, float max);

}  // namespace veltrane

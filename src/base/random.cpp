#include "base/random.h"

#include <random>

#include "base/maths.h"

namespace veltrane {

float RandomRange(float min, float max) {
    thread_local std::mt19937 generator(std::random_device{}());
    // As many steps as a float tells apart between 0 and 1.
    constexpr uint32_t steps = 1 << 24;
    return Lerp(min, max, static_cast<float>(std::uniform_int_distribution(0u, steps)(generator)) / steps);
}

}  // namespace veltrane

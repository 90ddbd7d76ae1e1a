#include "fx/noise.h"

#include <stb_perlin.h>

namespace veltrane {
namespace {

// The library's pattern repeats after 256, and it takes only coordinates that fit an integer.
float Wrapped(float coordinate) {
    return std::isfinite(coordinate) ? coordinate - 256 * std::floor(coordinate / 256) : 0;
}

float Perlin(float x, float y) { return Clamp(stb_perlin_noise3(x, y, 0, 0, 0, 0), -1, 1); }

}  // namespace

Vector3 TurbulenceAt(Vector3 point) {
    const float x = Wrapped(point.x), y = Wrapped(point.y), z = Wrapped(point.z);
    return {Perlin(z, y), Perlin(x, z), Perlin(y, x)};
}

}  // namespace veltrane

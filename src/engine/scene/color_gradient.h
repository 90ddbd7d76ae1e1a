#pragma once

#include <vector>

#include "base/color.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

struct GradientColorKey {
    static void Describe(Class<GradientColorKey>& type);

    Color color;  // its alpha is not used
    float time = 0;
};

struct GradientAlphaKey {
    static void Describe(Class<GradientAlphaKey>& type);

    float alpha = 1;
    float time = 0;
};

// Colour and alpha, each blended between its own keys, which may stand in any order. Beyond the ends it
// keeps their values; without keys it is opaque white.
struct ColorGradient {
    static void Describe(Class<ColorGradient>& type);

    Color Evaluate(float time) const;

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

}  // namespace veltrane::inline Engine

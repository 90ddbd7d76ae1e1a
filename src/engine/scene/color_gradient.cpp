/*
 * Samples colour and alpha separately with one shared search over unsorted keys, then joins the
 * two results.
 */
#include "engine/scene/color_gradient.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// One pass finds the latest key at or before the time and the earliest one after it. Keys at 0 and
// 0.5 with alphas 0 and 1 give 0.25 at time 0.125.
template <class Key, class T>
T Blend(const std::vector<Key>& keys, T Key::*value, float time, T fallback) {
    const Key *before = nullptr, *after = nullptr;
    for (const Key& key : keys) {
        if (key.time <= time) {
            // Of keys with equal times the last listed wins here and the first listed below, so
            // such a pair makes a clean jump.
            if (!before || key.time >= before->time) before = &key;
        } else if (!after || key.time < after->time) {
            after = &key;
        }
    }
    if (!before || !after) return before ? before->*value : after ? after->*value : fallback;
    // The later key lies strictly after the time and the earlier one does not, so the divisor is
    // above 0.
    return Lerp(before->*value, after->*value, (time - before->time) / (after->time - before->time));
}

}  // namespace

void GradientColorKey::Describe(Class<GradientColorKey>& type) {
    type.Field<&GradientColorKey::color>("color", Authored | Scripted);
    type.Field<&GradientColorKey::time>("time", Authored | Scripted);
    type.Constructor<Color, float>({"color", "time"});
}

void GradientAlphaKey::Describe(Class<GradientAlphaKey>& type) {
    type.Field<&GradientAlphaKey::alpha>("alpha", Authored | Scripted);
    type.Field<&GradientAlphaKey::time>("time", Authored | Scripted);
    type.Constructor<float, float>({"alpha", "time"});
}

void ColorGradient::Describe(Class<ColorGradient>& type) {
    type.Field<&ColorGradient::colorKeys>("colorKeys", Authored | Scripted);
    type.Field<&ColorGradient::alphaKeys>("alphaKeys", Authored | Scripted);
    type.Constructor<>();
    type.Method<&ColorGradient::Evaluate>("Evaluate", {"time"});
}

Color ColorGradient::Evaluate(float time) const {
    return Blend(colorKeys, &GradientColorKey::color, time, Color::White())
        .WithAlpha(Blend(alphaKeys, &GradientAlphaKey::alpha, time, 1.0f));
}

}  // namespace veltrane::inline Engine

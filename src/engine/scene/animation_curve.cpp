/*
 * Samples a cubic through keyframes that meets the value and slope of the keys on both sides.
 * Evaluate finds its two keys by binary search, so it relies on SetKeys, which the constructor
 * also uses, to keep them finite and in order. Linear and EaseInOut differ only in the slopes they
 * give.
 */
#include "engine/scene/animation_curve.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Keyframe::Describe(Class<Keyframe>& type) {
    type.Field<&Keyframe::time>("time", Authored | Scripted);
    type.Field<&Keyframe::value>("value", Authored | Scripted);
    type.Field<&Keyframe::inTangent>("inTangent", Authored | Scripted);
    type.Field<&Keyframe::outTangent>("outTangent", Authored | Scripted);
    type.Constructor<float, float>({"time", "value"});
    type.Constructor<float, float, float, float>({"time", "value", "inTangent", "outTangent"});
}

void AnimationCurve::Describe(Class<AnimationCurve>& type) {
    type.Property<&AnimationCurve::GetKeys, &AnimationCurve::SetKeys>("keys", Authored | Scripted);
    type.Constructor<>();
    type.Constructor<std::vector<Keyframe>>({"keys"});
    type.Method<&Linear>("Linear", {"startTime", "startValue", "endTime", "endValue"});
    type.Method<&EaseInOut>("EaseInOut", {"startTime", "startValue", "endTime", "endValue"});
    type.Method<&AnimationCurve::Evaluate>("Evaluate", {"time"});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Equal times would divide by zero. From (0, 1) to (2, 5) the slope is 2.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keyframes) {
    keys = std::move(keyframes);
    // Goes before the sort, since a NaN time has no place in an order. Infinite tangents stay, as
    // Evaluate reads them as a step.
    std::erase_if(keys, [](const Keyframe& key) { return !IsFinite(Vector2(key.time, key.value)); });
    std::ranges::stable_sort(keys, {}, &Keyframe::time);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Negated so that a NaN time ends here too.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // Time now lies strictly between the ends, so both neighbours exist and the span is above 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    const Keyframe &from = next[-1], &to = *next;
    if (!IsFinite(Vector2(from.outTangent, to.inTangent))) return from.value;

    const float span = to.time - from.time, t = (time - from.time) / span, rise = to.value - from.value;
    const float out = from.outTangent * span, in = to.inTangent * span;
    // With flat slopes, from 0 to 1 over 2 seconds, time 0.5 gives t = 0.25 and 0.25 * 0.25 * (3 -
    // 0.5) = 0.15625.
    return from.value + t * (out + t * (3 * rise - 2 * out - in + t * (out + in - 2 * rise)));
}

}  // namespace veltrane::inline Engine

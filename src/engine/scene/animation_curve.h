#pragma once

#include <vector>

#include "reflect/object.h"

namespace veltrane::inline Engine {

struct Keyframe {
    static void Describe(Class<Keyframe>& type);

    float time = 0;
    float value = 0;
    // Slopes on either side; an infinite one holds the earlier value until the next key.
    float inTangent = 0;
    float outTangent = 0;
};

// A cubic curve through keyframes. Beyond its ends it keeps their values; an empty one gives 0.
class AnimationCurve {
public:
    static void Describe(Class<AnimationCurve>& type);

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes) { SetKeys(std::move(keyframes)); }
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // In order of time.
    const std::vector<Keyframe>& GetKeys() const { return keys; }
    void SetKeys(std::vector<Keyframe> keyframes);

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace veltrane::inline Engine

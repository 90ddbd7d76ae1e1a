#pragma once

#include "fx/tweens/tween_shapes.h"

namespace veltrane {

// From one set of local Euler angles to another.
class LumTweenRotation final : public LumTweenBase, public TweenRange<Vector3> {
public:
    static void Describe(Class<LumTweenRotation>& type);

    // By the shortest arc and no further than the ends; otherwise angle by angle, through full circles.
    bool quaternionLerp = true;

private:
    void LumUpdate(float eval) override;
};

// Turns away from the local rotation that the object had at the tween's creation.
class LumTweenRotationRound final : public LumTweenBase {
public:
    static void Describe(Class<LumTweenRotationRound>& type);

    Vector3 speed;  // degrees per unit of value

private:
    void OnCreate() override { defaultAngles = GetTransform().GetLocalEulerAngles(); }
    void LumUpdate(float eval) override { GetTransform().SetLocalEulerAngles(defaultAngles + speed * eval); }

    Vector3 defaultAngles;
};

class LumTweenScale final : public LumTweenBase, public TweenRange<Vector3> {
public:
    static void Describe(Class<LumTweenScale>& type);

private:
    void LumUpdate(float eval) override { GetTransform().SetLocalScale(At(eval)); }
};

}  // namespace veltrane

/*
 * Keeps its own record of the object's world position and each frame moves that towards the place
 * the parent would give it. ResetPosition has to fill both vectors before Interpolate can use
 * them. Without a parent nothing moves.
 */
#include "ui/motion/lag_position.h"

#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane {

void LagPosition::Describe(Class<LagPosition>& type) {
    type.Base<Component>();
    type.Field<&LagPosition::speed>("speed", Authored);
    type.Field<&LagPosition::ignoreTimeScale>("ignoreTimeScale", Authored);
}

void LagPosition::ResetPosition() {
    mAbsolute = GetTransform().GetPosition();
    mRelative = GetTransform().GetLocalPosition();
}

void LagPosition::Interpolate(float delta) {
    const Transform* parent = GetTransform().GetParent();
    if (!parent) return;
    const Vector3 target = parent->GetPosition() + parent->GetRotation() * mRelative;
    // Starts from mAbsolute, since the transform has already been carried along by the parent and
    // would show no lag.
    for (const int axis : {0, 1, 2})
        mAbsolute[axis] = Lerp(mAbsolute[axis], target[axis], speed[axis] * delta);
    GetTransform().SetPosition(mAbsolute);
}

void LagPosition::OnEnable() {
    if (mStarted) ResetPosition();
}

void LagPosition::OnFirstFrame() {
    mStarted = true;
    ResetPosition();
}

void LagPosition::OnFrame() {
    Interpolate(ignoreTimeScale ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
}

}  // namespace veltrane

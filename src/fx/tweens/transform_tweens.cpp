/*
 * Turns the eval handed to LumUpdate into a local rotation or scale, and registers the fields that
 * feed it.
 */
#include "fx/tweens/transform_tweens.h"

namespace veltrane {

void LumTweenRotation::Describe(Class<LumTweenRotation>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
    type.Field<&LumTweenRotation::quaternionLerp>("quaternionLerp", Authored | Scripted);
}

void LumTweenRotation::LumUpdate(float eval) {
    // Only the slerp is clamped. From 0 to 360 degrees, an eval of 1.2 gives 432 in the other
    // branch.
    GetTransform().SetLocalRotation(quaternionLerp ? glm::slerp(FromEuler(from), FromEuler(to), Clamp01(eval))
                                                   : FromEuler(At(eval)));
}

void LumTweenRotationRound::Describe(Class<LumTweenRotationRound>& type) {
    type.Base<LumTweenBase>();
    type.Field<&LumTweenRotationRound::speed>("speed", Authored | Scripted);
}

void LumTweenScale::Describe(Class<LumTweenScale>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
}

}  // namespace veltrane

/*
 * Places markers after the things they follow. `TransformFollower` works late in the frame, either
 * straight in the world or by carrying a point from one camera's screen to another's;
 * `MinimapFollower` turns the offset between two transforms into a local position.
 */
#include "ui/cameras/followers.h"

#include "reflect/class.h"

namespace veltrane {
namespace {

const Vector3 farOffScreen(-10000);

}  // namespace

void TransformFollower::Describe(Class<TransformFollower>& type) {
    using T = TransformFollower;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Method<&T::SimpleUpdate>("SimpleUpdate");
    type.Method<&T::ForceUpdate>("ForceUpdate", {"ignoreX", "ignoreY", "ignoreZ"});
    type.Field<&T::target>("target", both);
    type.Field<&T::targetPosition>("targetPosition", both);
    type.Field<&T::selfCamera>("selfCamera", both);
    type.Field<&T::targetCamera>("targetCamera", both);
    type.Field<&T::offset>("offset", both);
    type.Field<&T::ignoreX>("ignoreX", both);
    type.Field<&T::ignoreY>("ignoreY", both);
    type.Field<&T::ignoreZ>("ignoreZ", both);
    type.Field<&T::autoUpdate>("autoUpdate", both);
}

void TransformFollower::ForceUpdate(bool keepX, bool keepY, bool keepZ) {
    // The offset is added before any projection, so it is in world units even for a marker on
    // screen.
    Vector3 point = (target ? target->GetPosition() : targetPosition) + offset;
    if (selfCamera && targetCamera) {
        const Vector3 onScreen = targetCamera->WorldToScreenPoint(point);
        // A point level with the camera or behind it has no sensible place on screen. The marker
        // is parked far away on all axes, even those to be kept.
        if (onScreen.z <= 0) return GetTransform().SetPosition(farOffScreen);
        point = selfCamera->ScreenToWorldPoint(onScreen);
    }
    // With booleans, `glm::mix` picks for each axis: true takes the object's present coordinate,
    // false the new one.
    GetTransform().SetPosition(
        glm::mix(point, GetTransform().GetPosition(), glm::bvec3(keepX, keepY, keepZ)));
}

void TransformFollower::OnLateFrame() {
    if (autoUpdate) SimpleUpdate();
}

void MinimapFollower::Describe(Class<MinimapFollower>& type) {
    using T = MinimapFollower;
    type.Base<Component>();
    type.Field<&T::heroTrans>("heroTrans", Authored | Scripted);
    type.Field<&T::targetTrans>("targetTrans", Authored | Scripted);
    type.Field<&T::remapScale>("remapScale", Authored | Scripted);
}

void MinimapFollower::OnFrame() {
    if (!heroTrans || !targetTrans) return;
    // With the hero at (10, 0, 5), the target at (30, 0, 5) and a scale of 0.5, the marker sits at
    // (10, 0, 0) from its parent. Axes are not swapped.
    GetTransform().SetLocalPosition((targetTrans->GetPosition() - heroTrans->GetPosition()) * remapScale);
}

}  // namespace veltrane

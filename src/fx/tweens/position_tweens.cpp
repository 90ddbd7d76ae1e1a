/*
 * Moves an object between two points, straight, along an arc or pushed aside by a curve. Both
 * tweens work out a point and hand it to MoveTo, which writes it in the chosen space. An anchored
 * path needs FetchRect to have found the rectangle first; otherwise MoveTo does nothing.
 */
#include "fx/tweens/position_tweens.h"

#include "base/slerp.h"

namespace veltrane {

void Describe(Enum<LumPositionType>& type) { type.Names({"Local", "World", "Anchored"}); }

void Describe(Enum<LumLerpType>& type) { type.Names({"Lerp", "LerpUnclamped", "Slerp", "SlerpUnclamped"}); }

template <class Tween>
void PathTween::DescribePath(Class<Tween>& type) {
    type.template Base<LumTweenBase>();
    DescribeValues(type);
    type.template Field<&PathTween::positionType>("positionType", Authored | Scripted);
}

void PathTween::FetchRect() {
    // A rectangle once found is kept, while a failed search is repeated on the next call.
    if (positionType != LumPositionType::Anchored || rect) return;
    rect = RectTransform::Of(*this);
    if (!rect) Logger::Warning("目标transform不是recttransform，因此无法运行该脚本", &GetGameObject());
}

void PathTween::MoveTo(Vector3 position) {
    if (positionType == LumPositionType::Local) {
        GetTransform().SetLocalPosition(position);
    } else if (positionType == LumPositionType::World) {
        GetTransform().SetPosition(position);
    } else if (rect) {
        rect->SetAnchoredPosition3D(position);
    }
}

void LumTweenPosition::Describe(Class<LumTweenPosition>& type) {
    DescribePath(type);
    type.Field<&LumTweenPosition::lerpType>("lerpType", Authored | Scripted);
}

void LumTweenPosition::LumUpdate(float eval) {
    using enum LumLerpType;
    // A curve that overshoots to 1.2 is cut to 1 in the clamped modes and passed on unchanged in
    // the others.
    const float t = lerpType == Lerp || lerpType == Slerp ? Clamp01(eval) : eval;
    // The function needs its namespace here, because the enumerator of the same name hides it.
    MoveTo(lerpType == Slerp || lerpType == SlerpUnclamped ? veltrane::SlerpUnclamped(from, to, t) : At(t));
}

void LumTweenBezierPosition::Describe(Class<LumTweenBezierPosition>& type) {
    DescribePath(type);
    type.Field<&LumTweenBezierPosition::jointCurve>("jointCurve", Authored | Scripted);
    type.Field<&LumTweenBezierPosition::jointDirection>("jointDirection", Authored | Scripted);
}

void LumTweenBezierPosition::LumEnable() {
    // The old flag is returned, so the search and its warning happen only at the first restart.
    if (!std::exchange(fetched, true)) FetchRect();
    MoveTo(from);
}

}  // namespace veltrane

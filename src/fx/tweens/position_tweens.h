#pragma once

#include "engine/canvas/rect_transform.h"
#include "fx/tweens/tween_shapes.h"

namespace veltrane {

enum class LumPositionType { Local, World, Anchored };
void Describe(Enum<LumPositionType>& type);

// Slerp turns the direction along an arc while the length changes evenly.
enum class LumLerpType { Lerp, LerpUnclamped, Slerp, SlerpUnclamped };
void Describe(Enum<LumLerpType>& type);

// What the two position tweens share: the ends of the path and the space that it lies in.
class PathTween : public LumTweenBase, public TweenRange<Vector3> {
public:
    LumPositionType positionType = LumPositionType::Local;

protected:
    template <class Tween>
    static void DescribePath(Class<Tween>& type);

    // For an anchored path; warns when the object has no rectangle.
    void FetchRect();
    void MoveTo(Vector3 position);

private:
    Handle<RectTransform> rect;
};

class LumTweenPosition final : public PathTween {
public:
    static void Describe(Class<LumTweenPosition>& type);

    LumLerpType lerpType = LumLerpType::LerpUnclamped;

private:
    void LumEnable() override { FetchRect(); }
    void LumUpdate(float eval) override;
};

// A straight path pushed aside along `jointDirection`.
class LumTweenBezierPosition final : public PathTween {
public:
    static void Describe(Class<LumTweenBezierPosition>& type);

    AnimationCurve jointCurve = AnimationCurve::Linear(0, 0, 1, 0);  // read at the value, not at the time
    Vector3 jointDirection{0, 10, 0};

private:
    void LumEnable() override;
    void LumUpdate(float eval) override { MoveTo(At(eval) + jointDirection * jointCurve.Evaluate(eval)); }

    bool fetched = false;
};

}  // namespace veltrane

/*
 * Runs one scale tween on the target between its resting and its pressed scale. The first frame
 * records the resting scale and creates the tween, and until then scaling requests do nothing.
 * Each later request restarts the same tween from the scale the target has at that moment, so an
 * interrupted animation goes on without a jump.
 */
#include "ui/controls/ui_scale_button.h"

#include "engine/scene/time.h"
#include "fx/tweens/transform_tweens.h"
#include "reflect/class.h"

namespace veltrane {

void UIScaleButton::Describe(Class<UIScaleButton>& type) {
    using T = UIScaleButton;
    type.Base<Component>();
    type.Field<&T::tweenTarget>("tweenTarget", Authored);
    type.Field<&T::pressed>("pressed", Authored);
    type.Field<&T::downTime>("downTime", Authored);
    type.Field<&T::upTime>("upTime", Authored);
}

void UIScaleButton::OnFirstFrame() {
    if (!tweenTarget) tweenTarget = GetGameObject();
    mScale = tweenTarget->GetTransform().GetLocalScale();
    _tween = tweenTarget->AddComponent<LumTweenScale>();
    _tween->from = _tween->to = mScale;
    _tween->ignoreTimeScale = true;
}

void UIScaleButton::OnPointerDown(PointerEventData&) {
    _lastDownTimeAt = Time::GetPreciseRealtime();
    ScaleTo(mScale * pressed, downTime);
}

void UIScaleButton::OnFocus(bool focused) {
    if (!focused) GrowBack();
}

void UIScaleButton::OnDisable() {
    if (!_tween) return;
    // ScaleTo starts from the current scale, so restoring it first makes both ends of the tween
    // the resting scale.
    _tween->GetTransform().SetLocalScale(mScale);
    ScaleTo(mScale, 0);
}

void UIScaleButton::GrowBack() {
    const auto held = static_cast<float>(Time::GetPreciseRealtime() - _lastDownTimeAt);
    // A press of 0.03 s with a downTime of 0.12 has shrunk only part of the way, so growing back
    // takes 0.08 * 0.03 / 0.12 = 0.02 s. A downTime of zero takes the first branch and never
    // divides.
    ScaleTo(mScale, held >= downTime ? upTime : upTime * held / downTime);
}

void UIScaleButton::ScaleTo(Vector3 scale, float seconds) {
    if (!_tween) return;
    _tween->from = _tween->GetTransform().GetLocalScale();
    _tween->to = scale;
    _tween->lifeTime = seconds;
    _tween->SetToStart();
}

}  // namespace veltrane

/*
 * Converts between a pointer's place on a track, a fraction from 0 to 1 and the anchors of a
 * handle. A press or drag goes through GetValueUnder to the subclass's SetNormalizedValue, from
 * there to SetValue, and back to the screen through Show and Span. Subclasses supply the range and
 * the handle's length.
 */
#include "engine/canvas/widgets/track_widget.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Describe(Enum<TrackDirection>& type) {
    type.Names({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
}

void TrackWidget::Describe(Class<TrackWidget>& type) {
    using T = TrackWidget;
    type.Base<Selectable>();
    type.Property<&T::GetHandleRect, &T::SetHandleRect>("handleRect", Authored | Scripted);
    type.Property<&T::GetDirection, &T::SetDirection>("direction", Authored | Scripted);
    type.Property<&T::GetValue, &T::SetValue>("value", Authored | Scripted);
    type.Field<&T::onValueChanged>("onValueChanged");
    type.Method<&T::SetValueWithoutNotify>("SetValueWithoutNotify", {"value"});
}

void TrackWidget::SetValue(float newValue) {
    const float previous = value;
    SetValueWithoutNotify(newValue);
    // The comparison is made after constraining: at the top of a range from 0 to 1, setting 5
    // stores 1 again and tells no one.
    if (value != previous) onValueChanged->Invoke(GetValue());
}

void TrackWidget::SetValueWithoutNotify(float newValue) {
    // An infinite value or NaN leaves the old value in place.
    if (!std::isfinite(newValue)) return;
    // A layout may give the value before the range.
    value = IsCreated() ? Constrain(newValue) : newValue;
    if (IsActiveAndEnabled()) Show();
}

void TrackWidget::Span(RectTransform& part, float from, float to) const {
    Vector2 min(0), max(1);
    // A reversed direction mirrors the stretch: 0.2 to 0.5 becomes 0.5 to 0.8. Across the
    // direction the part keeps its parent's full extent.
    min[GetAxis()] = IsReversed() ? 1 - to : from;
    max[GetAxis()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

const RectTransform* TrackWidget::GetTrack() const {
    return handleRect ? handleRect->GetParentRect() : nullptr;
}

void TrackWidget::OnEnable() {
    Selectable::OnEnable();
    // The value may have been stored while the widget was disabled or not yet created, so it goes
    // through the range and the display again, without telling listeners.
    SetValueWithoutNotify(value);
}

// A press beside the handle brings it there; a press on it does not make it jump.
void TrackWidget::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event)) return;
    const auto onHandle = handleRect ? event.GetPositionIn(*handleRect) : std::nullopt;
    const auto under = GetValueUnder(event);
    const bool grabbed = under && onHandle && handleRect->GetRect().Contains(*onHandle);
    // With the value at 0.5 and the pointer at 0.53 the grip is 0.03, so a drag to 0.63 gives 0.6
    // and the handle does not jump.
    grip = grabbed ? *under - GetNormalizedValue() : 0;
    if (!grabbed) OnDrag(event);
}

void TrackWidget::OnDrag(PointerEventData& event) {
    if (!Accepts(event)) return;
    if (const auto under = GetValueUnder(event)) SetNormalizedValue(Clamp01(*under - grip));
}

std::optional<float> TrackWidget::GetValueUnder(const PointerEventData& event) const {
    const RectTransform* track = GetTrack();
    const auto point = track ? event.GetPositionIn(*track) : std::nullopt;
    if (!point) return {};
    const Rect area = track->GetRect();
    // The handle's centre can travel only the track's length less its own. On a track of 200 with
    // a handle of 0.2 that is 160, so a pointer 40 past the centre gives 0.5 + 40 / 160 = 0.75.
    const float travel = area.Size()[GetAxis()] * (1 - GetHandleLength());
    if (travel <= 0) return {};
    const float fromCenter = (*point - area.Center())[GetAxis()] / travel;
    return IsReversed() ? 0.5f - fromCenter : 0.5f + fromCenter;
}

void TrackWidget::Show() {
    // At a value of 0.75 a handle of length 0.2 spans 0.6 to 0.8; at 1 it ends exactly at the
    // track's end.
    const float start = GetNormalizedValue() * (1 - GetHandleLength());
    if (handleRect) Span(*handleRect, start, start + GetHandleLength());
    ShowValue();
}

}  // namespace veltrane::inline Engine

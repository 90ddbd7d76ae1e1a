/*
 * Reports the start, the repeats and the end of a touch. OnPointerDown starts it and sets the time
 * of the first repeat, and OnFrame calls onTouching whenever that time has come. OnPointerUp and
 * Interrupt both clear `pressed` as they test it, so whichever comes first ends the touch and the
 * other does nothing.
 */
#include "ui/listeners/ui_touch_listener.h"

#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane {

void UITouchListener::Describe(Class<UITouchListener>& type) {
    using T = UITouchListener;
    type.Base<Component>();
    type.Method<&T::Get>("Get", {"target"});
    type.Field<&T::touchingDelta>("touchingDelta", Authored | Scripted);
    type.Field<&T::touchingBeginDelta>("touchingBeginDelta", Authored | Scripted);
    type.Field<&T::pressed>("pressed");
    type.Field<&T::onTouchBegin>("onTouchBegin");
    type.Field<&T::onTouchEnd>("onTouchEnd");
    type.Field<&T::onTouching>("onTouching");
}

void UITouchListener::OnPointerDown(PointerEventData&) {
    pressed = true;
    onTouchBegin();
    // Tested after onTouchBegin, so a repeat handler that is set in there still gets the initial
    // delay.
    if (onTouching) nextCheckPressTimeAt = Time::GetPreciseRealtime() + touchingBeginDelta;
}

// `pressed` is cleared first, because a handler that hides the element comes back through OnDisable.
void UITouchListener::OnPointerUp(PointerEventData& event) {
    if (std::exchange(pressed, false) && onTouchEnd) UIEventListener::Deliver(event, onTouchEnd);
}

void UITouchListener::OnFrame() {
    if (!pressed || !onTouching) return;
    const double now = Time::GetPreciseRealtime();
    if (now < nextCheckPressTimeAt) return;
    // Counted from this frame, not from the time that was due: with a delta of 0.1, a repeat due
    // at 10.50 but run at 10.52 puts the next at 10.62.
    nextCheckPressTimeAt = now + touchingDelta;
    onTouching();
}

void UITouchListener::OnFocus(bool focused) {
    if (!focused) Interrupt();
}

void UITouchListener::Interrupt() {
    if (std::exchange(pressed, false)) onTouchEnd();
}

}  // namespace veltrane

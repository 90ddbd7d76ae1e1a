/*
 * Decides at the release whether a press was a click and which callback gets it. OnPointerDown
 * records the rectangle, OnPointerUp filters and chooses, and IsReleasedInside makes the
 * comparison. The CallOn methods run a callback directly, without these tests and without storing
 * an event.
 */
#include "ui/listeners/ui_click_listener.h"

#include "engine/canvas/rect_transform.h"
#include "reflect/class.h"

namespace veltrane {

void UIClickListener::Describe(Class<UIClickListener>& type) {
    using T = UIClickListener;
    type.Base<Component>();
    type.Method<&T::Get>("Get", {"target"});
    type.Field<&T::onClick>("onClick");
    type.Field<&T::onRightClick>("onRightClick");
    type.Field<&T::onDoubleClick>("onDoubleClick");
    type.Method<&T::CallOnClick>("CallOnClick", ByName);
    type.Method<&T::CallOnRightClick>("CallOnRightClick", ByName);
    type.Method<&T::CallOnDoubleClick>("CallOnDoubleClick", ByName);
}

void UIClickListener::OnPointerDown(PointerEventData&) {
    if (const RectTransform* area = RectTransform::Of(*this)) rect = area->GetRect();
}

void UIClickListener::OnPointerUp(PointerEventData& event) {
    if (!event.eligibleForClick || event.dragging || !IsReleasedInside(event)) return;
    if (event.button == MouseButton::Right) {
        UIEventListener::Deliver(event, onRightClick);
    } else {
        // Only a count of exactly 2 is a double click; a count of 3 goes to onClick again.
        UIEventListener::Deliver(event, event.clickCount == 2 ? onDoubleClick : onClick);
    }
}

bool UIClickListener::IsReleasedInside(const PointerEventData& event) const {
    const RectTransform* area = RectTransform::Of(*this);
    // Without a rectangle of its own, the graphic that was pressed stands in.
    if (!area) return event.pointerEnter == event.rawPointerPress;
    const std::optional<Vector2> point = event.GetPositionIn(*area);
    // The scale undoes the shrinking. At scale 0.9, a release 95 units from the pivot has the
    // local x 105.6; times 0.9 that is 95 again, inside a recorded edge at 100. The x scale serves
    // for both axes.
    return point && rect.Contains(*point * area->GetLocalScale().x);
}

}  // namespace veltrane

/*
 * Keeps the latest delivered pointer event in one static place that the listeners share, and
 * registers its readers for scripts.
 */
#include "ui/listeners/ui_event_listener.h"

#include "reflect/class.h"

namespace veltrane {

void UIEventListener::Describe(Class<UIEventListener>& type) {
    type.Method<&GetPosition>("GetPosition");
    type.Method<&GetPressPosition>("GetPressPosition");
    type.Method<&GetDelta>("GetDelta");
    type.Method<&GetMousePosition>("GetMousePosition");
    type.Field<&eventData>("eventData");
}

void UIEventListener::Deliver(PointerEventData& event, const Action& callback) {
    // Stored first, so that the callback already reads this event.
    eventData = event;
    callback();
}

}  // namespace veltrane

#pragma once

#include "base/callback.h"
#include "engine/canvas/events/pointer_handlers.h"

namespace veltrane {

// The listeners' callbacks take no arguments; scripts read the event that caused one from here.
class UIEventListener {
public:
    static void Describe(Class<UIEventListener>& type);

    // In screen pixels. Zero until a listener has stored an event.
    static Vector2 GetPosition() { return eventData ? eventData->position : Vector2(); }
    static Vector2 GetPressPosition() { return eventData ? eventData->pressPosition : Vector2(); }
    static Vector2 GetDelta() { return eventData ? eventData->delta : Vector2(); }
    static Vector2 GetMousePosition() { return Input::GetMousePosition(); }

    // Stores the event, also when the callback is not set, and calls that.
    static void Deliver(PointerEventData& event, const Action& callback);

    // The event system's own object, which goes on changing.
    static inline Ref<PointerEventData> eventData;
};

// The base of the listeners that are fetched or added in one call.
template <class Self>
class PointerListener : public Component {
public:
    static Self* Get(GameObject* target) {
        return target && !target->IsDestroyed() ? &target->GetOrAddComponent<Self>() : nullptr;
    }
};

}  // namespace veltrane

#pragma once

#include "engine/canvas/enabled_components.h"

namespace veltrane::inline Engine {

// Calls the active and enabled handlers on that one object, if there is an object. Exceptions are logged.
template <class Handler, class Data>
void SendEvent(GameObject* target, void (Handler::*handle)(Data&), Data& event) {
    if (target) target->Notify<Handler>([&](Handler& handler) { (handler.*handle)(event); });
}

// The object itself or its nearest ancestor with an active and enabled handler of that kind.
template <class Handler>
GameObject* FindEventHandler(GameObject* object) {
    while (object && !HasEnabled<Handler>(*object)) object = object->GetParent();
    return object;
}

}  // namespace veltrane::inline Engine

#pragma once

#include <algorithm>

#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// Whether the object has an active and enabled component of that class or interface.
template <class T>
bool HasEnabled(const GameObject& object) {
    return std::ranges::any_of(object.GetComponents(), [](const Ref<Component>& component) {
        return dynamic_cast<T*>(component.Get()) && component->IsActiveAndEnabled();
    });
}

}  // namespace veltrane::inline Engine

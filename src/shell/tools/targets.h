#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/scene/game_object.h"

namespace veltrane::Game {

// Many members of Tools come in a form for a transform and one for its object. This gives either's
// transform as the class `Wanted`.
template <class Wanted = Transform, class Target>
Wanted& TransformOf(Target& target) {
    if constexpr (std::is_same_v<Target, Wanted>) {
        return target;
    } else if constexpr (std::is_same_v<Wanted, RectTransform>) {
        if (RectTransform* rect = RectTransform::Of(target)) return *rect;
        throw Error(target.GetName() + " is not a UI layout rectangle");
    } else {
        return target.GetTransform();
    }
}

}  // namespace veltrane::Game

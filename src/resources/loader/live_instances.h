#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"

namespace veltrane {

// Forgets the destroyed objects at the head of the list, and tells whether any is left.
inline bool HasLiveInstance(std::vector<Handle<GameObject>>& instances) {
    instances.erase(instances.begin(), std::ranges::find_if(instances, &Handle<GameObject>::Get));
    return !instances.empty();
}

}  // namespace veltrane

#pragma once

#include "engine/scene/game_object.h"

namespace veltrane {

// A set of objects that survive scene loads until they are taken out, which destroys them.
class DonotDestroyManager {
public:
    static void Describe(Class<DonotDestroyManager>& type);

    static void Add(GameObject& object);
    // Leaves an object alone that is not in the set.
    static void Remove(GameObject* object);
    static void Clear();
    // The count, then each name; "null" for an object that somebody else destroyed.
    static void Log();
};

}  // namespace veltrane

#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/geometry.h"
#include "engine/scene/game_object.h"

namespace veltrane {

template <class T>
struct NamedValue {
    static void Describe(Class<NamedValue>& type);

    std::string Name;
    T Value{};
};

// Passes its life cycle on to scripts, and carries tables of values that a layout's author set for them.
// Scripts read an entry by its index or as the first of its name; what is missing reads as none, zero,
// the empty text or the identity rotation.
class CustomBehaviour : public Component {
public:
    static void Describe(Class<CustomBehaviour>& type);

    Action onAwake, onStart, onEnable, onDisable, onDestroy;

    std::vector<NamedValue<Handle<GameObject>>> objs;
    std::vector<NamedValue<Vector2>> vector2s;
    std::vector<NamedValue<Vector3>> vector3s;
    std::vector<NamedValue<Quaternion>> quaternions;
    std::vector<NamedValue<std::string>> strings;
    std::vector<NamedValue<bool>> bools;
    std::vector<NamedValue<double>> numbers;
    std::vector<NamedValue<RectOffset>> rectoffsets;

protected:
    void OnCreate() override { onAwake(); }
    void OnFirstFrame() override { onStart(); }
    void OnEnable() override { onEnable(); }
    void OnDisable() override { onDisable(); }
    void OnDestroy() override { onDestroy(); }
};

}  // namespace veltrane

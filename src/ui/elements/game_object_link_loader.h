#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

namespace veltrane {

// Puts something that renderers draw, such as a particle effect, into a UI layout and keeps it above the
// canvas. It acts one frame after each enable, and copies the source only once.
class GameObjectLinkLoader final : public Component {
public:
    static void Describe(Class<GameObjectLinkLoader>& type);

    Handle<GameObject> source;  // without one, the renderers on and below the own object are lifted
    int32_t layerAdd = -1;      // added to the canvas's sorting order; negative leaves the order alone

private:
    void OnEnable() override { StartRoutine(Link()); }
    Routine Link();
    GameObject& CloneSource() const;

    Handle<GameObject> clonedObj;
};

}  // namespace veltrane

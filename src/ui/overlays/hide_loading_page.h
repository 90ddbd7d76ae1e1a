#pragma once

#include "engine/scene/game_object.h"

namespace veltrane {

// Marks, by being there, that the game has loaded. It has no behaviour.
class HideLoadingPage final : public Component {
public:
    static void Describe(Class<HideLoadingPage>& type);

    // Creates the object, which outlasts scene loads. The client calls it once, after the first scene.
    static void OnGameLaunch();
};

}  // namespace veltrane

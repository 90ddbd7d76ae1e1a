#pragma once

#include "engine/scene/game_object.h"

namespace veltrane {

// An authoring aid that shows which graphics take the pointer. It does nothing by itself in a running game.
class DebugUILine final : public Component {
public:
    static void Describe(Class<DebugUILine>& type);

    // For a view of the scene, once the canvases are drawn: outlines every ray-cast target in yellow.
    void DrawGizmos() const;
};

}  // namespace veltrane

#pragma once

#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

class Camera;

// What lies under a point of the screen.
struct PointerHit {
    Handle<GameObject> object;
    Handle<Camera> camera;  // none for an overlay
};

// Lets the pointer hit the graphics of the canvas on its object. A nested canvas needs its own.
class GraphicRaycaster final : public Component {
public:
    static void Describe(Class<GraphicRaycaster>& type);

    // The topmost graphic of all canvases that have a ray-caster.
    static PointerHit Raycast(Vector2 screenPoint);
};

}  // namespace veltrane::inline Engine

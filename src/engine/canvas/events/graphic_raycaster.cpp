/*
 * Picks the graphic that the pointer hits: it collects all those under the point and takes the
 * first whose canvas has an enabled ray-caster.
 */
#include "engine/canvas/events/graphic_raycaster.h"

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/enabled_components.h"
#include "engine/canvas/graphic.h"
#include "engine/world/camera.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void GraphicRaycaster::Describe(Class<GraphicRaycaster>& type) { type.Base<Component>(); }

PointerHit GraphicRaycaster::Raycast(Vector2 screenPoint) {
    std::vector<Graphic*> graphics;
    Canvas::FindGraphicsAt(screenPoint, graphics);
    for (const Graphic* graphic : graphics) {
        const Canvas* canvas = graphic->GetCanvas();
        // A graphic on a canvas without one does not block the pointer; the search goes on to the
        // next.
        if (canvas && HasEnabled<GraphicRaycaster>(canvas->GetGameObject()))
            return {graphic->GetGameObject(), canvas->GetEventCamera()};
    }
    return {};
}

}  // namespace veltrane::inline Engine

#pragma once

#include <vector>

#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/events/pointer_event_data.h"

namespace veltrane::inline Engine {

// Counts quick successive presses on one object.
class ClickCounter {
public:
    int32_t CountPress(GameObject* object);

private:
    Handle<GameObject> lastObject;
    double lastTime = 0;
    int32_t count = 0;
};

// Follows one finger or mouse button and sends its events. Private to the event system.
class Pointer {
public:
    Pointer(int32_t id, MouseButton button);

    const PointerEventData& GetEvent() const { return *event; }
    // Stays true for the frame even if a handler destroys what was hit.
    bool IsOverGraphic() const { return overGraphic; }

    // Once per frame, before the rest.
    void MoveTo(Vector2 position, Vector2 delta, const PointerHit& hit);
    // Sends the exits and enters that make `object` and its ancestors the hovered ones.
    void Hover(GameObject* object);
    void Press(ClickCounter& clicks);
    // Begins or continues a drag if the pointer is pressed and has moved.
    void Drag();
    void Release(bool mayClick);
    void Scroll(Vector2 amount);

private:
    void EndPress();

    Ref<PointerEventData> event = Make<PointerEventData>();
    std::vector<Handle<GameObject>> hovered;  // innermost first
    Handle<GameObject> clickTarget;
    bool overGraphic = false;
};

}  // namespace veltrane::inline Engine

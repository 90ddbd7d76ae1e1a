#pragma once

#include <optional>

#include "engine/scene/game_object.h"
#include "engine/scene/input.h"

namespace veltrane::inline Engine {

class Camera;
class RectTransform;

// What submit and selection handlers get.
class BaseEventData : public Object {
public:
    static void Describe(Class<BaseEventData>& type);
};

// One finger, or one button of the mouse. The event system keeps the object up to date from press to
// release and hands the same one to every handler; whoever holds a Ref may go on reading it.
class PointerEventData final : public BaseEventData {
public:
    static void Describe(Class<PointerEventData>& type);

    // The position in the rectangle's own space, seen through the camera of its canvas. None when the
    // rectangle's plane is not in sight there.
    std::optional<Vector2> GetPositionIn(const RectTransform& space) const;

    // The finger's id. The left mouse button is Input::mouseFinger; the right and middle ones count down
    // from there.
    int32_t pointerId = Input::mouseFinger;
    // Left for a finger.
    MouseButton button = MouseButton::Left;

    // In pixels from the lower left corner of the screen.
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the previous frame
    Vector2 scrollDelta;

    // Quick successive presses on the same object, the present one included.
    int32_t clickCount = 0;
    // Until the release is over, or a drag takes the pointer away from the pressed object.
    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler clears this to have the drag begin with the first movement.
    bool useDragThreshold = true;

    // The object of the graphic under the pointer, now and at the press.
    Handle<GameObject> pointerEnter;
    Handle<GameObject> rawPointerPress;
    // The objects that took the press and that take the drag.
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerDrag;
    // The cameras of the canvases hit, now and at the press; none for an overlay.
    Handle<Camera> enterEventCamera;
    Handle<Camera> pressEventCamera;
};

}  // namespace veltrane::inline Engine

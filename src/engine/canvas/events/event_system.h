#pragma once

#include "engine/canvas/events/pointer_handlers.h"

namespace veltrane::inline Engine {

// Turns the mouse and the fingers into the events of pointer_handlers.h, once per frame and before the
// per-frame callbacks. It needs no scene object; a canvas takes part by having a GraphicRaycaster.
class EventSystem {
public:
    static void Describe(Class<EventSystem>& type);

    // How far a pressed pointer moves before it drags.
    static inline int32_t pixelDragThreshold = 10;

    // Whether a graphic is under that finger, also in the frame in which it lifts. Input::mouseFinger
    // asks about the mouse, pressed or not.
    static bool IsPointerOverGameObject(int32_t pointerId);

    // The object that gets the keyboard.
    static GameObject* GetSelected();
    static void SetSelected(GameObject* object);
};

}  // namespace veltrane::inline Engine

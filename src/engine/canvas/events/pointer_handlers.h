#pragma once

#include "engine/canvas/events/pointer_event_data.h"

// A component answers an event by also deriving from its interface. An event goes to all the active and
// enabled handlers of one object: unless noted, the nearest that has one, from the hit graphic upward.
// A handler may destroy anything, its own object included.
namespace veltrane::inline Engine {

// Enter and exit reach the hit object and each of its ancestors.
struct PointerEnterHandler {
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

struct PointerExitHandler {
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

struct PointerDownHandler {
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

// Goes to the object that took the press, wherever the pointer is by then: at the release, before the
// click and the end of a drag, or as soon as another object starts to drag.
struct PointerUpHandler {
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// Pressed and released over the same handler, with any button.
struct PointerClickHandler {
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

// Only an object with a DragHandler is dragged; the other three drag events go to that same object.
struct DragHandler {
    virtual void OnDrag(PointerEventData& event) = 0;
};

// At the press, before any movement.
struct PotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

struct BeginDragHandler {
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

struct EndDragHandler {
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// The mouse wheel.
struct ScrollHandler {
    virtual void OnScroll(PointerEventData& event) = 0;
};

// Return was pressed while the object was selected.
struct SubmitHandler {
    virtual void OnSubmit(BaseEventData& event) = 0;
};

// A press selects the nearest object that has one of these, or nothing.
struct SelectHandler {
    virtual void OnSelect(BaseEventData& event) = 0;
    virtual void OnDeselect(BaseEventData& event) = 0;
};

}  // namespace veltrane::inline Engine

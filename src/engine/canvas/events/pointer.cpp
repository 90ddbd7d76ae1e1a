/*
 * Keeps the state of one finger or mouse button and turns its moves into events for the objects
 * under it. MoveTo comes first in a frame, as the other steps read the position and hit it stores
 * in the shared event. Press chooses the targets for press, click and drag, Drag may take the
 * press away from its target, and Release ends whatever is left.
 */
#include "engine/canvas/events/pointer.h"

#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/time.h"

namespace veltrane::inline Engine {
namespace {

constexpr double maxSecondsBetweenClicks = 0.3;

}  // namespace

int32_t ClickCounter::CountPress(GameObject* object) {
    const double now = Time::GetPreciseRealtime();
    // The time is measured from the previous press, not the first. Presses on one object at 0, 0.2
    // and 0.4 seconds count 1, 2 and 3, and one at 0.8 starts again at 1. A press on nothing is
    // always 1.
    count = object && lastObject == object && now - lastTime < maxSecondsBetweenClicks ? count + 1 : 1;
    lastObject = object;
    lastTime = now;
    return count;
}

Pointer::Pointer(int32_t id, MouseButton button) {
    event->pointerId = id;
    event->button = button;
}

void Pointer::MoveTo(Vector2 position, Vector2 delta, const PointerHit& hit) {
    event->position = position;
    event->delta = delta;
    event->scrollDelta = {};
    event->pointerEnter = hit.object;
    event->enterEventCamera = hit.camera;
    // Kept apart from the handle, so the answer for this frame holds even if a handler destroys
    // the object.
    overGraphic = static_cast<bool>(hit.object);
}

void Pointer::Hover(GameObject* object) {
    // The front of the list is the innermost object, so this returns when the pointer is still on
    // the same one or still on none.
    if (hovered.empty() ? !object : object && hovered.front() == object) return;
    std::vector<Handle<GameObject>> entered;
    for (; object; object = object->GetParent()) entered.emplace_back(object);
    std::vector<Handle<GameObject>> left = std::exchange(hovered, entered);
    // Both lists run from the inside out, so shared ancestors sit at the back. Moving from one
    // button to another in the same panel drops the panel, and only the buttons get events.
    while (!left.empty() && !entered.empty() && left.back() == entered.back()) {
        left.pop_back();
        entered.pop_back();
    }
    for (const auto& each : left) SendEvent(each.Get(), &PointerExitHandler::OnPointerExit, *event);
    for (const auto& each : entered) SendEvent(each.Get(), &PointerEnterHandler::OnPointerEnter, *event);
}

void Pointer::Press(ClickCounter& clicks) {
    // With no delta, the Drag call that follows in the same frame does nothing.
    event->delta = {};
    event->pressPosition = event->position;
    event->pressEventCamera = event->enterEventCamera;
    event->rawPointerPress = event->pointerEnter;
    event->eligibleForClick = event->useDragThreshold = true;
    event->dragging = false;

    const Handle<GameObject> hit = event->pointerEnter;
    // With no handler found this passes null, so pressing elsewhere clears the selection.
    EventSystem::SetSelected(FindEventHandler<SelectHandler>(hit.Get()));

    clickTarget = FindEventHandler<PointerClickHandler>(hit.Get());
    GameObject* pressed = FindEventHandler<PointerDownHandler>(hit.Get());
    // An object that only handles clicks still becomes the pressed one, so its presses are
    // counted.
    if (!pressed) pressed = clickTarget.Get();
    if (!pressed) pressed = FindEventHandler<PointerUpHandler>(hit.Get());
    event->pointerPress = pressed;
    // Counted before the event, so that the handler can read clickCount.
    event->clickCount = clicks.CountPress(pressed);
    SendEvent(pressed, &PointerDownHandler::OnPointerDown, *event);

    event->pointerDrag = FindEventHandler<DragHandler>(hit.Get());
    SendEvent(event->pointerDrag.Get(), &PotentialDragHandler::OnInitializePotentialDrag, *event);
}

void Pointer::Drag() {
    if (!event->pointerDrag || event->delta == Vector2()) return;
    if (!event->dragging) {
        const float distance = glm::distance(event->position, event->pressPosition);
        // With a threshold of 10, a distance of 9.9 waits and 10 starts the drag. A handler can
        // clear useDragThreshold in OnInitializePotentialDrag to start with the first move.
        if (event->useDragThreshold && distance < static_cast<float>(EventSystem::pixelDragThreshold)) return;
        SendEvent(event->pointerDrag.Get(), &BeginDragHandler::OnBeginDrag, *event);
        event->dragging = true;
        // A button in a list lets go once the list moves.
        if (event->pointerPress != event->pointerDrag) {
            event->eligibleForClick = false;
            SendEvent(event->pointerPress.Get(), &PointerUpHandler::OnPointerUp, *event);
            // Clears the pressed object, so Release does not send it a second OnPointerUp. When
            // press and drag share one object this is skipped, and a click stays possible.
            EndPress();
        }
    }
    SendEvent(event->pointerDrag.Get(), &DragHandler::OnDrag, *event);
}

void Pointer::Release(bool mayClick) {
    if (!mayClick) event->eligibleForClick = false;
    SendEvent(event->pointerPress.Get(), &PointerUpHandler::OnPointerUp, *event);
    // The search starts from what is under the pointer now, so releasing over another child of the
    // pressed button still clicks, and releasing outside it does not.
    if (event->eligibleForClick &&
        clickTarget == FindEventHandler<PointerClickHandler>(event->pointerEnter.Get())) {
        SendEvent(clickTarget.Get(), &PointerClickHandler::OnPointerClick, *event);
    }
    EndPress();
    if (event->dragging) SendEvent(event->pointerDrag.Get(), &EndDragHandler::OnEndDrag, *event);
    event->dragging = false;
    event->pointerDrag = nullptr;
}

void Pointer::Scroll(Vector2 amount) {
    if (amount == Vector2()) return;
    event->scrollDelta = amount;
    SendEvent(FindEventHandler<ScrollHandler>(event->pointerEnter.Get()), &ScrollHandler::OnScroll, *event);
}

void Pointer::EndPress() {
    // Leaves pointerDrag and dragging alone, since a drag goes on after the press has ended.
    event->eligibleForClick = false;
    event->pointerPress = event->rawPointerPress = clickTarget = nullptr;
}

}  // namespace veltrane::inline Engine

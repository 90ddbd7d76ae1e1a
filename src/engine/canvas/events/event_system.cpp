/*
 * Runs the pointers once per frame, fingers first, then the mouse, then the Return key, and keeps
 * the selected object that receives keyboard events. One Dispatcher holds a Pointer for each
 * finger and each mouse button, and the static methods of EventSystem forward to it. Each pointer
 * is moved to its new place and hit before it hovers, presses, drags or releases, since those
 * steps read what the move stored.
 */
#include "engine/canvas/events/event_system.h"

#include <array>
#include <map>

#include "base/never_destroyed.h"
#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/events/pointer.h"
#include "engine/scene/frame_loop.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

class Dispatcher {
public:
    Dispatcher() {
        FrameLoop::Add(Stage::Pointer, [this] {
            // Presses can change the selection, so submit comes last and reaches the object
            // selected in this same frame.
            RunFingers();
            RunMouse();
            RunSubmit();
        });
    }

    const Pointer* FindPointer(int32_t pointerId) const {
        // Any negative id asks about the mouse. The left button can answer for all of them,
        // because RunMouse gives every button the same hit.
        if (pointerId < 0) return &buttons.front().pointer;
        const auto finger = fingers.find(pointerId);
        return finger == fingers.end() ? nullptr : &finger->second;
    }

    GameObject* GetSelected() const { return selected.Get(); }

    void Select(GameObject* object) {
        if (selected == object) return;
        // Swapped before the events go out, so a handler that asks for the selection already sees
        // the new object. Selecting null only deselects.
        const Handle<GameObject> previous = std::exchange(selected, object);
        SendEvent(previous.Get(), &SelectHandler::OnDeselect, *plainEvent);
        // Unless the handler has chosen another meanwhile.
        if (selected == object) SendEvent(selected.Get(), &SelectHandler::OnSelect, *plainEvent);
    }

private:
    struct TrackedButton {
        explicit TrackedButton(MouseButton button)
            : button(button), pointer(Input::mouseFinger - static_cast<int32_t>(button), button) {}

        MouseButton button;
        Pointer pointer;
        ClickCounter clicks;
    };

    void RunFingers() {
        // Erased one frame late, so that FindPointer still knows a finger during the frame in
        // which it lifts.
        for (const int32_t id : std::exchange(lifted, {})) fingers.erase(id);
        for (const Touch& touch : Input::GetTouches()) {
            // RunMouse handles this one; taking it here as well would send its events twice.
            if (touch.fingerId == Input::mouseFinger) continue;
            Pointer& finger =
                fingers.try_emplace(touch.fingerId, touch.fingerId, MouseButton::Left).first->second;
            finger.MoveTo(touch.position, touch.deltaPosition, GraphicRaycaster::Raycast(touch.position));
            // Hovering first means that an object hears of the enter before the press.
            finger.Hover(finger.GetEvent().pointerEnter.Get());
            if (touch.phase == TouchPhase::Began) finger.Press(taps);
            finger.Drag();
            // Relies on the order of TouchPhase: everything from Ended on lifts the finger, but
            // only Ended itself may click.
            if (touch.phase < TouchPhase::Ended) continue;
            finger.Release(touch.phase == TouchPhase::Ended);
            finger.Hover(nullptr);
            lifted.push_back(touch.fingerId);
        }
    }

    void RunMouse() {
        const Vector2 position = Input::GetMousePosition();
        const Vector2 delta = position - std::exchange(mousePosition, position);
        // When the mouse is not in use the hit is empty, so the hover below leaves whatever was
        // under it.
        const PointerHit hit = Input::IsMouseInUse() ? GraphicRaycaster::Raycast(position) : PointerHit();
        for (TrackedButton& each : buttons) each.pointer.MoveTo(position, delta, hit);

        // Only this pointer hovers and scrolls; with all three, each enter and exit would be sent
        // three times.
        Pointer& cursor = buttons.front().pointer;
        cursor.Hover(hit.object.Get());
        for (auto& [button, pointer, clicks] : buttons) {
            // Down and up are both checked, in this order, so a click that starts and ends within
            // one frame still counts.
            if (Input::GetMouseButtonDown(button)) pointer.Press(clicks);
            pointer.Drag();
            if (Input::GetMouseButtonUp(button)) pointer.Release(true);
        }
        cursor.Scroll(Input::GetMouseScrollDelta());
    }

    void RunSubmit() {
        if (Input::GetKeyDown(KeyCode::Return))
            SendEvent(selected.Get(), &SubmitHandler::OnSubmit, *plainEvent);
    }

    std::array<TrackedButton, 3> buttons{TrackedButton(MouseButton::Left), TrackedButton(MouseButton::Right),
                                         TrackedButton(MouseButton::Middle)};
    Vector2 mousePosition;
    std::map<int32_t, Pointer> fingers;
    std::vector<int32_t> lifted;
    // Shared, because the second tap of a double tap may come with another finger id.
    ClickCounter taps;
    Handle<GameObject> selected;
    const Ref<BaseEventData> plainEvent = Make<BaseEventData>();
};

// The frame callback captures the dispatcher's address, so the object must never move or go away.
Dispatcher& dispatcher = NeverDestroyed<Dispatcher>();

}  // namespace

void EventSystem::Describe(Class<EventSystem>& type) {
    type.Field<&pixelDragThreshold>("pixelDragThreshold");
    type.Method<&IsPointerOverGameObject>("IsPointerOverGameObject", {"pointerId"});
    type.Property<&GetSelected, &SetSelected>("selected");
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) {
    const Pointer* pointer = dispatcher.FindPointer(pointerId);
    return pointer && pointer->IsOverGraphic();
}

GameObject* EventSystem::GetSelected() { return dispatcher.GetSelected(); }

void EventSystem::SetSelected(GameObject* object) { dispatcher.Select(object); }

}  // namespace veltrane::inline Engine

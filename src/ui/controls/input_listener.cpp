/*
 * Turns touches into press, drag and click callbacks, tracking one finger at a time. `OnFrame`
 * passes each touch by its phase to `Begin`, `Move` or `End`, which share the finger's number, its
 * last position and whether a drag has ruled out a click. Callbacks may switch the listener off,
 * so `CanListen` is asked again after them.
 */
#include "ui/controls/input_listener.h"

#include <algorithm>

#include "engine/canvas/events/event_system.h"
#include "engine/scene/time.h"
#include "engine/world/physics/physics.h"
#include "reflect/class.h"

namespace veltrane {

void InputListener::Describe(Class<InputListener>& type) {
    using T = InputListener;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Field<&T::mainCamera>("mainCamera", both);
    type.Field<&T::dragTargetZ>("dragTargetZ", both);
    type.Field<&T::usePhysics2D>("usePhysics2D", both);
    type.Field<&T::fingerActionSensitivity>("fingerActionSensitivity", both);
    type.Field<&T::enableMouseClick>("enableMouseClick", both);
    type.Field<&T::enableMouseDrag>("enableMouseDrag", both);
    type.Field<&T::maxCount>("maxCount", both);
    type.Field<&T::onClick>("onClick", {"hitObject", "x", "y", "z"});
    type.Field<&T::onUIClick>("onUIClick", {"x", "y"});
    type.Field<&T::onMouseDown>("onMouseDown");
    type.Field<&T::onDragBegin>("onDragBegin");
    type.Field<&T::onDrag>("onDrag", {"dx", "dy"});
    type.Field<&T::onDragEnd>("onDragEnd");
}

void InputListener::OnEnable() {
    fingerBegin = fingerLast = {};
    clickCanceled = false;
    fingerTouchState = FingerState::Null;
    // A finger that is still down keeps its number, but with the state cleared it can neither drag
    // nor click. It has to lift before another is taken up.
    ForgetFingerIfGone();
}

void InputListener::OnFrame() {
    ForgetFingerIfGone();
    const auto touches = Input::GetTouches();
    // `maxCount` limits the places in the touch list that are read, not the finger numbers.
    for (int32_t index = 0; index < std::ssize(touches) && index < maxCount && CanListen(); ++index) {
        const Touch& touch = touches[index];
        if (touch.phase == TouchPhase::Began) {
            Begin(touch);
        } else if (touch.fingerId == fingerID && touch.phase == TouchPhase::Moved) {
            Move(touch.position);
        } else if (touch.fingerId == fingerID && touch.phase != TouchPhase::Stationary) {
            End(touch.position);
        }
    }
}

void InputListener::Begin(const Touch& touch) {
    // A press on the UI is reported at once and never becomes the tracked finger, so it cannot
    // drag the world.
    if (EventSystem::IsPointerOverGameObject(touch.fingerId))
        return onUIClick(touch.position.x, touch.position.y);
    // While one finger is tracked, another clicks as soon as it is pressed.
    if (fingerID) return TestClick(touch.position);

    fingerID = touch.fingerId;
    fingerFrame = Time::GetFrameCount();
    fingerTouchState = FingerState::MouseDown;
    fingerBegin = fingerLast = touch.position;
    onMouseDown();
}

void InputListener::Move(Vector2 position) {
    if (!enableMouseDrag || fingerTouchState != FingerState::MouseDown) return;
    if (!clickCanceled) {
        // The distance must exceed the threshold: at 10, a shift of (6, 8) is exactly 10 and does
        // not start a drag yet.
        if (glm::distance(position, fingerBegin) <= std::abs(fingerActionSensitivity)) return;
        clickCanceled = true;
        onDragBegin();
        if (!CanListen()) return;
    }
    // Last minus present, so the result runs against the finger: a camera moved by it keeps the
    // world under the finger. The first delta includes the way to the threshold, as `fingerLast`
    // has not moved until then.
    const Vector3 delta = mainCamera->ScreenToWorldPoint({fingerLast, dragTargetZ}) -
                          mainCamera->ScreenToWorldPoint({position, dragTargetZ});
    fingerLast = position;
    if (IsFinite(delta) && !Approximately(delta, Vector3())) onDrag(delta.x, delta.y);
}

void InputListener::End(Vector2 position) {
    // Sent for each release of the tracked finger, even if no drag had begun.
    onDragEnd();
    // A press that became a drag does not count as a click.
    if (!clickCanceled && fingerTouchState == FingerState::MouseDown) TestClick(position);
    ForgetFinger();
}

void InputListener::ForgetFinger() {
    fingerID.reset();
    clickCanceled = false;
    fingerTouchState = FingerState::Null;
}

// A release that came while the listener or its camera was off would lock out every other finger. A touch
// that has only begun under the same number is another finger, unless it is the one taken up this frame.
void InputListener::ForgetFingerIfGone() {
    const auto isTracked = [this](const Touch& touch) {
        // With no finger tracked the number matches no touch, and the reset is merely repeated.
        return touch.fingerId == fingerID &&
               (touch.phase != TouchPhase::Began || fingerFrame == Time::GetFrameCount());
    };
    if (std::ranges::none_of(Input::GetTouches(), isTracked)) ForgetFinger();
}

void InputListener::TestClick(Vector2 position) {
    if (!enableMouseClick || !CanListen()) return;
    const Ray ray = mainCamera->ScreenPointToRay(position);
    if (usePhysics2D) {
        // A ray that hits nothing makes no callback. Hits in 2D report 0 for z.
        if (const auto hit = Physics2D::GetRayIntersection(ray))
            onClick(&hit->collider->GetGameObject(), hit->point.x, hit->point.y, 0);
    } else if (const auto hit = Physics::Raycast(ray)) {
        onClick(&hit->collider->GetGameObject(), hit->point.x, hit->point.y, hit->point.z);
    }
}

}  // namespace veltrane

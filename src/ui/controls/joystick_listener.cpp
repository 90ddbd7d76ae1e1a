/*
 * Turns pointer events on an element into a knob position and a unit direction. Creation settles
 * which rectangle is the base and records its centre. A press places and shows a separate base,
 * announces the beginning and then deflects the knob; a drag only deflects it; a release recentres
 * the knob before announcing the end. Press and drag share one calculation, so a press away from
 * the centre already reports a direction.
 */
#include "ui/controls/joystick_listener.h"

#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/pointer_event_data.h"
#include "engine/world/camera.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// An empty result means that the pointer has no position in this space. Both callers then leave
// everything as it was.
std::optional<Vector2> PointerIn(const Transform* space, const PointerEventData& event) {
    if (!space) return std::nullopt;
    return ScreenPointToLocalPoint(*space, event.position, event.pressEventCamera.Get());
}

}  // namespace

void JoystickListener::Describe(Class<JoystickListener>& type) {
    using T = JoystickListener;
    type.Base<Component>();
    type.Method<&T::OnPointerDown>("OnPointerDown", {"eventData"});
    type.Method<&T::OnPointerUp>("OnPointerUp", {"eventData"});
    type.Method<&T::OnDrag>("OnDrag", {"eventData"});
    type.Field<&T::joysticArea>("joysticArea", Authored | Scripted);
    type.Field<&T::arrow>("arrow", Authored | Scripted);
    type.Field<&T::distance>("distance", Authored | Scripted);
    type.Field<&T::joystickDegree>("joystickDegree", Authored | Scripted);
    type.Field<&T::onJoystickBegin>("onJoystickBegin");
    type.Field<&T::onJoystickUpdate>("onJoystickUpdate", {"direction"});
    type.Field<&T::onJoystickEnd>("onJoystickEnd");
}

void JoystickListener::OnCreate() {
    rectTransform = RectTransform::Of(*this);
    if (!rectTransform) return DestroyNow();
    if (!joysticArea) joysticArea = rectTransform;
    // Measured in the base's own space, so it stays valid when the base is later moved under the
    // finger.
    center = joysticArea->GetRect().Center();
    ShowSeparateBase(false);
}

void JoystickListener::OnPointerDown(PointerEventData& event) {
    // The base is moved while it is still hidden, so it does not show at its former place first.
    if (HasSeparateBase()) PlaceBaseUnder(event);
    ShowSeparateBase(true);
    onJoystickBegin();
    Deflect(event);
}

void JoystickListener::OnDrag(PointerEventData& event) { Deflect(event); }

void JoystickListener::OnPointerUp(PointerEventData&) {
    if (arrow) arrow->SetAnchoredPosition({});
    onJoystickEnd();
    ShowSeparateBase(false);
}

void JoystickListener::ShowSeparateBase(bool shown) {
    if (HasSeparateBase()) joysticArea->GetGameObject().SetActive(shown);
}

void JoystickListener::PlaceBaseUnder(const PointerEventData& event) {
    if (const auto point = PointerIn(joysticArea->GetParent(), event))
        joysticArea->SetLocalPosition({*point, 0});
}

void JoystickListener::Deflect(const PointerEventData& event) {
    // A base that was just put under the finger is off by the rounding of two transformations.
    constexpr float centerRadius = 0.01f;

    const auto point = PointerIn(joysticArea.Get(), event);
    // On a press, the handlers of onJoystickBegin have just run and may have destroyed this
    // component.
    if (!point || IsDestroyed()) return;
    const Vector2 offset = glm::distance(*point, center) < centerRadius ? Vector2() : *point - center;
    const Vector2 direction = Normalized(offset);
    const float length = glm::length(offset);
    if (arrow) {
        // With a distance of 100, an offset of (30, 40) has length 50: the degree is 0.5 and the
        // knob sits at (30, 40). An offset of (120, 160) has length 200: the degree stops at 1 and
        // the knob at (60, 80). Testing the length first also avoids 0 / 0 when the distance is
        // zero.
        joystickDegree = length > 0 ? Clamp01(length / distance) : 0;
        arrow->SetAnchoredPosition(length > distance ? direction * distance : offset);
    }
    if (length > 0) onJoystickUpdate(direction);
}

}  // namespace veltrane

#pragma once

#include "base/callback.h"
#include "engine/canvas/events/pointer_handlers.h"
#include "engine/canvas/rect_transform.h"

namespace veltrane {

// An on-screen joystick: pressing and dragging on the element moves a knob within a circle.
class JoystickListener final : public Component,
                               public PointerDownHandler,
                               public PointerUpHandler,
                               public DragHandler {
public:
    static void Describe(Class<JoystickListener>& type);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    // The base; layouts and scripts rely on this spelling. The own element unless set. Another element is
    // shown under the finger, and only while the joystick is held.
    Handle<RectTransform> joysticArea;
    Handle<RectTransform> arrow;  // the knob, if any
    float distance = 0;           // the knob's reach, in the units of the base
    float joystickDegree = 0;     // how much of that it uses, from 0 to 1; kept after the release

    Action onJoystickBegin;
    Callback<void(Vector2 direction)> onJoystickUpdate;  // of length 1; not called at the very centre
    Action onJoystickEnd;

private:
    void OnCreate() override;
    void OnDisable() override { ShowSeparateBase(false); }

    bool HasSeparateBase() const { return joysticArea && joysticArea != rectTransform; }
    void ShowSeparateBase(bool shown);
    void PlaceBaseUnder(const PointerEventData& event);
    void Deflect(const PointerEventData& event);

    Handle<RectTransform> rectTransform;
    Vector2 center;  // of the base as it was at creation, in its own space
};

}  // namespace veltrane

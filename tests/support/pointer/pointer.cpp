#include "support/pointer/pointer.h"

#include "engine/canvas/events/graphic_raycaster.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"

namespace veltrane::test {

Canvas& MakeInteractiveCanvas() {
    Canvas& canvas = MakeCanvas();
    canvas.GetGameObject().GetOrAddComponent<GraphicRaycaster>();
    return canvas;
}

Vector2 ScreenCenterOf(const GameObject& object) {
    const RectTransform* rect = RectTransform::Of(object);
    return LocalPointToScreenPoint(object.GetTransform(), rect ? rect->GetRect().Center() : Vector2());
}

void MoveMouse(Vector2 position) {
    Input::FeedMouseMove(position);
    RunFrames();
}

void Press(Vector2 position, MouseButton button) {
    Input::FeedMouseMove(position);
    Input::FeedMouseButton(button, true);
    RunFrames();
}

void Release(MouseButton button) {
    Input::FeedMouseButton(button, false);
    RunFrames();
}

void Click(Vector2 position, MouseButton button) {
    AdvanceClock(0.5);
    Press(position, button);
    Release(button);
}

void Click(const GameObject& object, MouseButton button) { Click(ScreenCenterOf(object), button); }

void SlideTo(Vector2 position, int frames) {
    const Vector2 from = Input::GetMousePosition();
    for (int frame = 1; frame <= frames; ++frame)
        MoveMouse(Lerp(from, position, static_cast<float>(frame) / static_cast<float>(frames)));
}

void Drag(Vector2 from, Vector2 to, int frames, MouseButton button) {
    Press(from, button);
    SlideTo(to, frames);
    Release(button);
}

void TurnWheel(Vector2 position, Vector2 amount) {
    Input::FeedMouseScroll(amount);
    MoveMouse(position);
}

void TouchAt(int32_t fingerId, TouchPhase phase, Vector2 position) {
    Input::FeedTouch(fingerId, phase, position);
    RunFrames();
}

void Tap(Vector2 position, int32_t fingerId) {
    TouchAt(fingerId, TouchPhase::Began, position);
    TouchAt(fingerId, TouchPhase::Ended, position);
}

void TypeText(std::string_view text) {
    Input::FeedText(text);
    RunFrames();
}

void PressKey(KeyCode key) {
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
    RunFrames(2);
}

}  // namespace veltrane::test

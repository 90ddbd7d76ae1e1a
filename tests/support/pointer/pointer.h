#pragma once

#include <string_view>

#include "engine/canvas/canvas.h"
#include "engine/scene/input.h"

// Acts as the user does, through the input queue. Each function runs the frames that its events need.
namespace veltrane::test {

// As MakeCanvas, with a ray-caster.
Canvas& MakeInteractiveCanvas();

// The middle of the object's rectangle, in screen pixels.
Vector2 ScreenCenterOf(const GameObject& object);

void MoveMouse(Vector2 position);
void Press(Vector2 position, MouseButton button = MouseButton::Left);
void Release(MouseButton button = MouseButton::Left);
// First lets half a second pass on the clock, so that it never counts as a double click.
void Click(Vector2 position, MouseButton button = MouseButton::Left);
void Click(const GameObject& object, MouseButton button = MouseButton::Left);
// Moves the mouse there in that many frames.
void SlideTo(Vector2 position, int frames = 5);
void Drag(Vector2 from, Vector2 to, int frames = 5, MouseButton button = MouseButton::Left);
void TurnWheel(Vector2 position, Vector2 amount);

void TouchAt(int32_t fingerId, TouchPhase phase, Vector2 position);
void Tap(Vector2 position, int32_t fingerId = 0);

void TypeText(std::string_view text);
void PressKey(KeyCode key);

}  // namespace veltrane::test

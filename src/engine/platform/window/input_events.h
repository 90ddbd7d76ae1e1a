#pragma once

#include "base/maths.h"

union SDL_Event;

namespace veltrane::inline Engine {

// Hands a key, text, mouse or finger event to Input, and ignores any other. `windowSize` is in the units of
// the mouse events, which on a dense display are not the screen's pixels.
void FeedInputEvent(const SDL_Event& event, Vector2 windowSize);

}  // namespace veltrane::inline Engine

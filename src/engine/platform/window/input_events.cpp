/*
 * Translates SDL events into calls on Input. Keys go through a table of codes, while mouse and
 * finger positions are turned into fractions of the window, flipped so that y grows upwards, and
 * scaled to the screen's size. Events that match no case fall through without effect.
 */
#include "engine/platform/window/input_events.h"

#include <SDL_events.h>

#include "engine/scene/input.h"
#include "engine/scene/screen.h"

namespace veltrane::inline Engine {
namespace {

KeyCode KeyCodeOf(SDL_Keycode key) {
    using enum KeyCode;
    // SDL gives these keys their ASCII values, and the cast relies on KeyCode using the same
    // numbers: the A key is 97 in both.
    if (key > 0 && key <= SDLK_DELETE) return static_cast<KeyCode>(key);
    // Both sets number the function keys in a row, so F3 lies 2 after F1 in each.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int32_t>(F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_AC_BACK: return Escape;
        case SDLK_KP_ENTER: return Return;
        case SDLK_UP: return UpArrow;
        case SDLK_DOWN: return DownArrow;
        case SDLK_RIGHT: return RightArrow;
        case SDLK_LEFT: return LeftArrow;
        case SDLK_INSERT: return Insert;
        case SDLK_HOME: return Home;
        case SDLK_END: return End;
        case SDLK_PAGEUP: return PageUp;
        case SDLK_PAGEDOWN: return PageDown;
        case SDLK_RSHIFT: return RightShift;
        case SDLK_LSHIFT: return LeftShift;
        case SDLK_RCTRL: return RightControl;
        case SDLK_LCTRL: return LeftControl;
        case SDLK_RALT: return RightAlt;
        case SDLK_LALT: return LeftAlt;
        default: return None;
    }
}

// SDL counts from the upper left corner.
Vector2 ToScreen(Vector2 fraction) { return Vector2(fraction.x, 1 - fraction.y) * Screen::GetSize(); }

// In a window 100 high, a y of 0 becomes 0.005 from the top and so 0.995 of the screen's height.
// The lower bound of 1 avoids dividing by zero for a window without size.
void FeedMouseMove(Vector2 point, Vector2 windowSize) {
    // The middle of the pixel, so that the top row is not on the screen's edge, which counts as outside.
    Input::FeedMouseMove(ToScreen((point + 0.5f) / glm::max(windowSize, 1.0f)));
}

void FeedMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    switch (event.button) {
        case SDL_BUTTON_LEFT: return Input::FeedMouseButton(MouseButton::Left, down);
        case SDL_BUTTON_RIGHT: return Input::FeedMouseButton(MouseButton::Right, down);
        case SDL_BUTTON_MIDDLE: return Input::FeedMouseButton(MouseButton::Middle, down);
    }
}

void FeedFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    // Never negative, so never the mouse's finger.
    const auto finger = static_cast<int32_t>(event.fingerId & INT32_MAX);
    // SDL reports fingers as fractions of the window already, so no window size is needed here.
    Input::FeedTouch(finger, phase, ToScreen({event.x, event.y}));
}

}  // namespace

void FeedInputEvent(const SDL_Event& event, Vector2 windowSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held, and each repeat is passed on as
            // another press. Keys without a code are dropped.
            if (const KeyCode key = KeyCodeOf(event.key.keysym.sym); key != KeyCode::None)
                Input::FeedKey(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
        case SDL_MOUSEMOTION: return FeedMouseMove({event.motion.x, event.motion.y}, windowSize);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first, so that the button acts where this event happened and not
            // where the last movement ended.
            FeedMouseMove({event.button.x, event.button.y}, windowSize);
            return FeedMouseButton(event.button);
        case SDL_MOUSEWHEEL: return Input::FeedMouseScroll({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN: return FeedFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION: return FeedFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP: return FeedFinger(event.tfinger, TouchPhase::Ended);
    }
}

}  // namespace veltrane::inline Engine

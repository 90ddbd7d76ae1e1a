#pragma once

#include <span>
#include <string_view>

#include "base/maths.h"
#include "engine/scene/key_code.h"

namespace veltrane::inline Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
void Describe(Enum<TouchPhase>& type);

struct Touch {
    static void Describe(Class<Touch>& type);

    int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

enum class MouseButton { Left, Right, Middle };
void Describe(Enum<MouseButton>& type);

// What Component::OnGui gets: each key event of the frame in order, and then one Repaint.
struct GuiEvent {
    enum Type { KeyDown, KeyUp, Repaint };

    Type type;
    KeyCode keyCode = KeyCode::None;  // None when it carries typed text
    char16_t character = 0;           // one UTF-16 unit of typed text
    bool repeat = false;              // the key is held, not newly pressed
};

// The state of the input devices during a frame. Positions are in pixels from the lower left corner.
class Input {
public:
    static void Describe(Class<Input>& type);

    // While its left button is held, the mouse is also this finger.
    static constexpr int32_t mouseFinger = -1;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool IsAnyKeyDown();
    static std::span<const GuiEvent> GetKeyEvents();

    static Vector2 GetMousePosition();
    static Vector2 GetMouseScrollDelta();
    // False until the mouse has been used, and again after a real finger has.
    static bool IsMouseInUse();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);

    // In the order the fingers came down. A finger that lifted is listed for that one frame.
    static std::span<const Touch> GetTouches();

    // The window, or a test, feeds events; they take effect at the start of the next frame. A press and
    // its release never share a frame, so a quick tap is not lost.
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(std::string_view text);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(MouseButton button, bool down);
    static void FeedMouseScroll(Vector2 delta);
    static void FeedTouch(int32_t fingerId, TouchPhase phase, Vector2 position);

    // Lets go of every key, button and finger and drops what waits, as at the start of the process. For
    // test programs, which run many cases in one process.
    static void Restart();

private:
    friend class FrameLoop;

    static void BeginFrame();
};

}  // namespace veltrane::inline Engine

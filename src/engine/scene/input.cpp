/*
 * Queues input events as closures and applies them in order at the start of a frame, so that the
 * getters only read what that step left. A closure refuses when its event would hide a change
 * already made in the frame; it and all behind it then wait, which keeps the order of input. Keys
 * and mouse buttons share one way of tracking held and changed codes, and the left button also
 * drives a touch. All of it lives in one state without a lock, so feeding and reading belong on
 * one thread.
 */
#include "engine/scene/input.h"

#include <deque>

#include "base/never_destroyed.h"
#include "base/text.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Keys or mouse buttons: which are held, and which changed in this frame.
template <class Code>
struct Switches {
    bool IsHeld(Code code) const { return std::ranges::count(held, code) > 0; }
    bool HasChanged(Code code) const { return std::ranges::count(changed, code) > 0; }
    // With `down` it means pressed in this frame, without it released in this frame. This holds
    // because the feeders let a code change only once per frame.
    bool Went(Code code, bool down) const { return HasChanged(code) && IsHeld(code) == down; }

    void Set(Code code, bool down) {
        // A repeated press of a held key is no change, so GetKeyDown stays true for one frame only
        // and `held` has no duplicates.
        if (IsHeld(code) == down) return;
        changed.push_back(code);
        std::erase(held, code);
        if (down) held.push_back(code);
    }

    std::vector<Code> held, changed;
};

// Relies on the order of the enum, where Ended and Canceled come last.
bool HasLifted(const Touch& touch) { return touch.phase >= TouchPhase::Ended; }

struct InputState {
    // False when the finger has already come or gone in this frame.
    bool ApplyTouch(int32_t fingerId, TouchPhase phase, Vector2 position) {
        const auto touch = std::ranges::find(touches, fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            // Other phases of an unknown finger are dropped but count as applied. That is how
            // mouse moves pass while the left button is up.
            if (phase == TouchPhase::Began) touches.push_back({fingerId, phase, position});
            return true;
        }
        if (touch->phase == TouchPhase::Began || HasLifted(*touch)) return false;
        // A second Began for a finger that is already down is treated as a move.
        touch->phase = phase == TouchPhase::Began ? TouchPhase::Moved : phase;
        // Adds up over the frame: moves from x 10 to 12 and then to 15 leave a delta of 5.
        touch->deltaPosition += position - std::exchange(touch->position, position);
        return true;
    }

    // Each applies one event, or answers false to hold it and all after it for the next frame.
    std::deque<std::function<bool(InputState&)>> pending;
    Switches<KeyCode> keys;
    Switches<MouseButton> buttons;
    std::vector<GuiEvent> keyEvents;
    std::vector<Touch> touches;
    Vector2 mousePosition, scrollDelta;
    bool mouseInUse = false;
};

InputState& State() { return NeverDestroyed<InputState>(); }

int32_t TouchCount() { return static_cast<int32_t>(State().touches.size()); }

Touch TouchAt(int32_t index) {
    if (index < 0 || index >= TouchCount()) throw Error("there is no touch " + std::to_string(index));
    return State().touches[index];
}

}  // namespace

void Describe(Enum<TouchPhase>& type) { type.Names({"Began", "Moved", "Stationary", "Ended", "Canceled"}); }

void Describe(Enum<MouseButton>& type) { type.Names({"Left", "Right", "Middle"}); }

void Touch::Describe(Class<Touch>& type) {
    type.Field<&Touch::fingerId>("fingerId");
    type.Field<&Touch::phase>("phase");
    type.Field<&Touch::position>("position");
    type.Field<&Touch::deltaPosition>("deltaPosition");
}

// Scripts read touches through touchCount and GetTouch, one copy at a time with the index checked,
// instead of the span of GetTouches.
void Input::Describe(Class<Input>& type) {
    type.Method<&GetKey>("GetKey", {"key"});
    type.Method<&GetKeyDown>("GetKeyDown", {"key"});
    type.Method<&GetKeyUp>("GetKeyUp", {"key"});
    type.Property<&IsAnyKeyDown>("anyKeyDown");
    type.Property<&GetMousePosition>("mousePosition");
    type.Property<&GetMouseScrollDelta>("mouseScrollDelta");
    type.Method<&GetMouseButton>("GetMouseButton", {"button"});
    type.Method<&GetMouseButtonDown>("GetMouseButtonDown", {"button"});
    type.Method<&GetMouseButtonUp>("GetMouseButtonUp", {"button"});
    type.Property<&TouchCount>("touchCount");
    type.Method<&TouchAt>("GetTouch", {"index"});
}

bool Input::GetKey(KeyCode key) { return State().keys.IsHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return State().keys.Went(key, true); }
bool Input::GetKeyUp(KeyCode key) { return State().keys.Went(key, false); }
// Of the keys that changed, one that is held now was pressed in this frame. Keys merely held from
// before do not count, nor do mouse buttons.
bool Input::IsAnyKeyDown() { return std::ranges::any_of(State().keys.changed, GetKey); }
std::span<const GuiEvent> Input::GetKeyEvents() { return State().keyEvents; }

Vector2 Input::GetMousePosition() { return State().mousePosition; }
Vector2 Input::GetMouseScrollDelta() { return State().scrollDelta; }
bool Input::IsMouseInUse() { return State().mouseInUse; }
bool Input::GetMouseButton(MouseButton button) { return State().buttons.IsHeld(button); }
bool Input::GetMouseButtonDown(MouseButton button) { return State().buttons.Went(button, true); }
bool Input::GetMouseButtonUp(MouseButton button) { return State().buttons.Went(button, false); }

std::span<const Touch> Input::GetTouches() { return State().touches; }

void Input::FeedKey(KeyCode key, bool down) {
    State().pending.push_back([=](InputState& state) {
        // Only the opposite change has to wait; repeated presses of a held key may share a frame.
        if (state.keys.Went(key, !down)) return false;
        // Must come before Set: the key counts as a repeat if it was held before this event.
        state.keyEvents.push_back({down ? GuiEvent::KeyDown : GuiEvent::KeyUp, key, 0, down && GetKey(key)});
        state.keys.Set(key, down);
        return true;
    });
}

void Input::FeedText(std::string_view text) {
    // Converted at once, so the caller's text need not outlive the call. A character outside the
    // basic plane becomes two events.
    State().pending.push_back([units = ToUtf16(text)](InputState& state) {
        for (const char16_t unit : units) state.keyEvents.push_back({GuiEvent::KeyDown, KeyCode::None, unit});
        return true;
    });
}

void Input::FeedMouseMove(Vector2 position) {
    State().pending.push_back([=](InputState& state) {
        // A press or release must be seen where it happened.
        if (!state.buttons.changed.empty()) return false;
        state.mouseInUse = true;
        state.mousePosition = position;
        return state.ApplyTouch(mouseFinger, TouchPhase::Moved, position);
    });
}

void Input::FeedMouseButton(MouseButton button, bool down) {
    State().pending.push_back([=](InputState& state) {
        // A press and release fed together thus take two frames, and the touch of the left button
        // follows the same rhythm.
        if (state.buttons.HasChanged(button)) return false;
        state.mouseInUse = true;
        state.buttons.Set(button, down);
        if (button != MouseButton::Left) return true;
        return state.ApplyTouch(mouseFinger, down ? TouchPhase::Began : TouchPhase::Ended,
                                state.mousePosition);
    });
}

void Input::FeedMouseScroll(Vector2 delta) {
    State().pending.push_back([=](InputState& state) {
        state.scrollDelta += delta;
        return true;
    });
}

void Input::FeedTouch(int32_t fingerId, TouchPhase phase, Vector2 position) {
    State().pending.push_back([=](InputState& state) {
        // Comes first, so that a refused event leaves the state untouched for its next try.
        if (!state.ApplyTouch(fingerId, phase, position)) return false;
        // The first finger stands in for the mouse pointer.
        if (!state.touches.empty() && state.touches.front().fingerId == fingerId)
            state.mousePosition = position;
        state.mouseInUse = false;
        return true;
    });
}

void Input::Restart() { State() = {}; }

// Clears what lasts one frame, then applies events until one refuses. If A down, A up and B down
// wait, this frame gets A down and the next one the other two. After the clearing nothing can
// refuse the first event, so the queue always moves on.
void Input::BeginFrame() {
    InputState& state = State();
    state.keys.changed.clear();
    state.buttons.changed.clear();
    state.keyEvents.clear();
    state.scrollDelta = {};
    // Must come before the next step, which would turn a lifted finger into a resting one.
    std::erase_if(state.touches, HasLifted);
    // Leaving out the last field resets deltaPosition to zero.
    for (Touch& touch : state.touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};

    while (!state.pending.empty() && state.pending.front()(state)) state.pending.pop_front();
}

}  // namespace veltrane::inline Engine

/*
 * Recognises the two gestures from the touches of the current frame. Both classes keep their
 * progress between calls, so CheckShow must run every frame or it misses changes.
 */
#include "devtools/console/gestures.h"

#include <algorithm>
#include <utility>

#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"

namespace veltrane {
namespace {

constexpr float maxPauseSeconds = 3;

// 0 unless all fingers move.
int32_t CountMovingFingers() {
    const auto touches = Input::GetTouches();
    const auto moving = std::ranges::count(touches, TouchPhase::Moved, &Touch::phase);
    return moving == std::ssize(touches) ? static_cast<int32_t>(moving) : 0;
}

Rect AreaOf(ScreenCorner corner) {
    using enum ScreenCorner;
    const Vector2 size(Screen::GetWidth() / 6, Screen::GetHeight() / 6);
    const Vector2 side(corner == TopRight || corner == BottomRight, corner == TopLeft || corner == TopRight);
    const Vector2 origin = (Screen::GetSize() - size) * side;
    // On a screen of 1200 by 600, TopRight has side (1, 1) and spans (1000, 500) to (1200, 600).
    return Rect::FromCorners(origin, origin + size);
}

}  // namespace

bool TouchPassword::CheckShow() {
    const int32_t count = CountMovingFingers();
    // Only a change to a new count is entered, so the same count twice needs a frame of 0 between.
    // Frames of 2 2 3 0 3 enter 2, 3, 3.
    if (std::exchange(lastCount, count) == count || count == 0) return false;

    const float now = Time::GetRealtime();
    if (now - std::exchange(lastTouchTime, now) > maxPauseSeconds) inputPassword.clear();
    inputPassword.push_back(count);
    // The entry is emptied at full length whether it matches or not, so a wrong one starts over.
    return inputPassword.size() >= touchpsw.size() && std::exchange(inputPassword, {}) == touchpsw;
}

bool ClickPassword::CheckShow() {
    const auto touches = Input::GetTouches();
    if (touches.size() > 1) {
        pressPos.reset();
        pointsCount = 0;
        return false;
    }
    // When frames are slow, the next tap begins without an empty frame between.
    const bool released = pressPos && (touches.empty() || touches[0].phase == TouchPhase::Began);
    const bool completed = released && CountTap(*std::exchange(pressPos, std::nullopt));
    if (!touches.empty() && !pressPos) pressPos = touches[0].position;
    return completed;
}

bool ClickPassword::CountTap(Vector2 position) {
    if (cornerOrder.empty()) return false;
    // A miss goes back to the start and does not itself count as the first corner: for TopLeft,
    // TopRight, the taps TopLeft, TopLeft leave 0 hits.
    pointsCount = AreaOf(cornerOrder[pointsCount]).Contains(position) ? pointsCount + 1 : 0;
    if (pointsCount < cornerOrder.size()) return false;
    pointsCount = 0;
    return true;
}

}  // namespace veltrane

/*
 * Scrolls a camera rig along one axis. The listener's callbacks only record the drag target, the
 * drag flag and the velocity; the rig itself moves in `UpdateImmediate`, which runs late in each
 * frame, or in the two scroll calls. A step lets `Advance` choose between easing, following the
 * finger, springing back and coasting, limits the result to the bounds plus the elastic margin,
 * reports the progress and then moves. Since progress callbacks may destroy the component, what
 * follows a report must allow for that.
 */
#include "ui/cameras/camera_scroll_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/time.h"
#include "reflect/class.h"
#include "ui/controls/input_listener.h"

namespace veltrane {
namespace {

// The floor of the resistance, so that a drag or a coast far outside the bounds still has some
// effect.
constexpr float leastElasticFactor = 0.2f;
// Below this speed, in units per second, coasting ends. Decay alone only creeps towards zero, and
// the spring back in `Advance` waits for a velocity near zero.
constexpr float stopSpeed = 1;
// How quickly the velocity follows that of the finger, per second.
constexpr float velocityResponse = 10;

bool IsNearZero(float value) { return std::abs(value) < 1e-5f; }

}  // namespace

void CameraScrollControl::Describe(Class<CameraScrollControl>& type) {
    using T = CameraScrollControl;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Method<&T::ScrollToPosition>("ScrollToPosition", {"position"});
    type.Method<&T::UpdateImmediate>("UpdateImmediate");
    type.Method<&T::StopMovement>("StopMovement");
    type.Property<&T::GetProgress, &T::SetProgress>("progress");
    type.Property<&T::GetVelocity, &T::SetVelocity>("velocity");
    type.Field<&T::_camera>("_camera", both);
    type.Field<&T::lookAt>("lookAt", both);
    type.Field<&T::minBound>("minBound", both);
    type.Field<&T::maxBound>("maxBound", both);
    type.Field<&T::inertia>("inertia", both);
    type.Field<&T::deceleration>("deceleration", both);
    type.Field<&T::elastic>("elastic", both);
    type.Field<&T::elasticSpeed>("elasticSpeed", both);
    type.Field<&T::elasticDistance>("elasticDistance", both);
    type.Field<&T::hScroll>("hScroll", both);
    type.Field<&T::smooth>("smooth", both);
    type.Field<&T::smoothSpeed>("smoothSpeed", both);
    type.Field<&T::dragSensitivity>("dragSensitivity", both);
    type.Field<&T::insideScreen>("insideScreen", both);
    type.Field<&T::maxTouchCount>("maxTouchCount", both);
    type.Field<&T::onProgressChange>("onProgressChange", {"progress"});
}

// Between bounds of -4 and 12, a progress of 0.25 leads to coordinate 0. False means that the call
// was refused and nothing moved.
bool CameraScrollControl::ScrollTo(float progress) {
    if (!IsAimed() || IsDragging()) return false;
    const Range range = GetRange();
    // The drag target moves along, or smooth scrolling would ease back to the old one.
    dragTargetPos = MoveTo(Lerp(range.min, range.max, progress));
    // Reported last, so nothing of the scroller is touched after the callback.
    Report(Clamp01(progress));
    return true;
}

bool CameraScrollControl::ScrollToPosition(Vector3 position) {
    if (!IsAimed() || IsDragging()) return false;
    const Range range = GetRange();
    // Only the coordinate on the scroll axis counts; the others are ignored.
    const float coordinate = Clamp(position[GetAxis()], range.min, range.max);
    Report(range.ProgressAt(coordinate));
    // Here the report comes before the move, so the callback may already have destroyed the
    // component.
    if (!IsDestroyed()) dragTargetPos = MoveTo(coordinate);
    return true;
}

void CameraScrollControl::SetVelocity(Vector2 value) {
    // A value that is not finite is dropped and the old velocity stays, since it would otherwise
    // spread into the position.
    if (IsFinite(value)) m_Velocity = value;
}

void CameraScrollControl::UpdateImmediate() {
    if (!IsAimed()) return;
    // Refreshed at each step, because the camera or `lookAt` may have moved in depth.
    if (_inputListener) _inputListener->dragTargetZ = GetDepth();
    const Vector3 position = GetTransform().GetPosition();
    // Scripts can ask for a step before the first frame has set the target; the rig then aims at
    // where it stands.
    if (!started) dragTargetPos = position;
    // Drops the flag once the listener no longer tracks the finger.
    m_Dragging = IsDragging();

    const float seconds = Time::GetUnscaledDeltaTime();
    const Range range = GetRange();
    const float wanted = Advance(position[GetAxis()], range, seconds);
    if (m_Dragging && inertia && !smooth && seconds > 0) {
        // The distance is that of the previous step, as this one has not moved the rig yet. A move
        // of 0.3 in 0.02 seconds gives an estimate of 15, and a fifth of the difference is taken
        // over: from rest the velocity becomes 3. A step of no time is skipped, as it would divide
        // by zero.
        const Vector2 estimate = Vector2(position - m_PrevPosition) / seconds;
        SetVelocity(Lerp(m_Velocity, estimate, seconds * velocityResponse));
    }

    // With bounds of 0 and 10 and a margin of 1, the rig stays between -1 and 11, and the progress
    // between -0.1 and 1.1.
    const float coordinate = Clamp(wanted, range.min - GetElasticMargin(), range.max + GetElasticMargin());
    Report(range.ProgressAt(coordinate));
    if (IsDestroyed()) return;
    m_PrevPosition = position;
    MoveTo(coordinate);
}

void CameraScrollControl::OnFirstFrame() {
    started = true;
    dragStartPos = dragTargetPos = GetTransform().GetPosition();

    _inputListener = GetComponent<InputListener>();
    if (!_inputListener) {
        // A listener that was already there keeps its own settings; these apply to an added one
        // alone.
        _inputListener = GetGameObject().AddComponent<InputListener>();
        _inputListener->enableMouseClick = false;
        _inputListener->fingerActionSensitivity = dragSensitivity;
        _inputListener->maxCount = maxTouchCount;
    }
    if (IsAimed()) _inputListener->dragTargetZ = GetDepth();
    _inputListener->mainCamera = _camera;

    // The listener may outlive the scroller.
    const Handle<CameraScrollControl> self = this;
    // Touching the screen halts a coast at once, before any drag begins.
    _inputListener->onMouseDown = [self] {
        if (self) self->StopMovement();
    };
    _inputListener->onDragBegin = [self] {
        if (self) self->BeginDrag();
    };
    _inputListener->onDrag = [self](float dx, float dy) {
        if (self) self->Drag({dx, dy});
    };
    // The velocity is kept, for the coast that follows.
    _inputListener->onDragEnd = [self] {
        if (self) self->m_Dragging = false;
    };
}

// A finger that lifts while the listener is off ends the drag without a word.
bool CameraScrollControl::IsDragging() const {
    return m_Dragging && _inputListener && _inputListener->IsTrackingFinger();
}

float CameraScrollControl::GetDepth() const {
    // Both handles are used unchecked, so callers test `IsAimed` first. With `lookAt` at z 0 and
    // the camera at -10 the depth is 10.
    return lookAt->GetPosition().z - _camera->GetTransform().GetPosition().z;
}

// What a movement is multiplied by at that distance beyond a bound.
float CameraScrollControl::GetResistance(float overshoot) const {
    if (overshoot == 0) return 1;
    if (!(elasticDistance > 0)) return leastElasticFactor;
    // With an `elasticDistance` of 1, an overshoot of 0.3 gives 0.7, and one of 0.9 gives the
    // floor of 0.2.
    return std::max((1 - std::abs(overshoot)) / elasticDistance, leastElasticFactor);
}

Vector2 CameraScrollControl::GetHalfView() const {
    if (!insideScreen) return {};
    if (!_camera->orthographic) return _camera->GetHalfExtents(std::abs(GetDepth()));
    const Vector2 halfPixels(_camera->GetPixelWidth() / 2, _camera->GetPixelHeight() / 2);
    // Half the height is `orthographicSize`, and the width follows the shape in pixels: 540 by 960
    // half pixels at size 5 give 2.8125 by 5. Without a height the view counts as a point, which
    // avoids dividing by zero.
    return halfPixels.y > 0 ? halfPixels / halfPixels.y * _camera->orthographicSize : Vector2();
}

// It always holds `lookAt`, and is only that point when the bounds are narrower than the view.
CameraScrollControl::Range CameraScrollControl::GetRange() const {
    const int axis = GetAxis();
    const float origin = lookAt->GetPosition()[axis], halfView = GetHalfView()[axis];
    // With `lookAt` at 0, bounds of -20 and 20 and a half view of 5, the range is -15 to 15.
    // Bounds of -3 and 3 would cross over, and give 0 to 0.
    return {std::min(origin, origin + minBound[axis] + halfView),
            std::max(origin, origin + maxBound[axis] - halfView)};
}

void CameraScrollControl::BeginDrag() {
    // Resetting the previous position as well keeps earlier movement out of the first velocity
    // estimate of the drag.
    m_PrevPosition = dragTargetPos = dragStartPos = GetTransform().GetPosition();
    dragOffset = m_Velocity = {};
    m_Dragging = true;
}

void CameraScrollControl::Drag(Vector2 delta) {
    const int axis = GetAxis();
    if (GetElasticMargin() > 0 && IsAimed())
        delta *= GetResistance(GetRange().Overshoot(dragStartPos[axis] + dragOffset[axis]));
    // The offset adds up from the start of the drag, not from where the rig is. A target beyond
    // the limit is held back only in `UpdateImmediate`, so the finger must first undo the excess
    // before the rig returns.
    dragOffset[axis] += delta[axis];
    dragTargetPos = dragStartPos + Vector3(dragOffset, 0);
}

float CameraScrollControl::Advance(float coordinate, Range range, float seconds) {
    const float overshoot = range.Overshoot(coordinate);
    // A reference, so the clamp below changes `dragTargetPos` itself.
    float& target = dragTargetPos[GetAxis()];
    // Comes before the drag test, so smooth scrolling eases towards the target during a drag and
    // after it.
    if (smooth && IsNearZero(overshoot)) return Lerp(coordinate, target, seconds * smoothSpeed);
    if (m_Dragging) return target;
    if (IsNearZero(m_Velocity[GetAxis()]) && !IsNearZero(overshoot)) {
        // Or else smooth scrolling would pull the rig out again each time it is back.
        target = Clamp(target, range.min, range.max);
        // At an `elasticSpeed` of 10, a step of 0.02 seconds takes back a fifth of the overshoot:
        // 0.4 of 2 units.
        return Lerp(coordinate, coordinate - overshoot, seconds * elasticSpeed);
    }
    return inertia && !smooth ? coordinate + Coast(overshoot, seconds) : coordinate;
}

// Slows down, and gives the distance covered.
float CameraScrollControl::Coast(float overshoot, float seconds) {
    float& speed = m_Velocity[GetAxis()];
    // The power makes the loss independent of the frame rate. With 0.135, a speed of 10 falls to
    // 1.35 in a second, in one step or in many.
    speed *= std::pow(deceleration, seconds);
    if (!std::isfinite(speed) || std::abs(speed) < stopSpeed) speed = 0;
    // The cap at 1 keeps the resistance from raising the speed. Beyond a bound the loss applies at
    // each step, so it builds up quickly.
    speed *= std::min(GetResistance(overshoot), 1.0f);
    return speed * seconds;
}

Vector3 CameraScrollControl::MoveTo(float coordinate) {
    Vector3 position = GetTransform().GetPosition();
    position[GetAxis()] = coordinate;
    GetTransform().SetPosition(position);
    return position;
}

void CameraScrollControl::Report(float progress) {
    // The new value is stored before the call, so a callback that reads the progress sees it, and
    // one that scrolls to the same place causes no further call.
    if (std::exchange(m_progress, progress) != progress) onProgressChange(progress);
}

}  // namespace veltrane

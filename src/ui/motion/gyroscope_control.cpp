/*
 * Each frame, reads the sideways part of gravity, turns it into a limited angle or offset, and
 * moves the object part of the way there. Whether the sensor is on is a static flag shared by the
 * instances, and until it is set OnFrame does nothing. The position branch measures from the local
 * position saved in OnCreate, so that has to run first.
 */
#include "ui/motion/gyroscope_control.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/slerp.h"
#include "engine/canvas/gui.h"
#include "engine/platform/gyroscope.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane {

void GyroscopeControl::Describe(Class<GyroscopeControl>& type) {
    using T = GyroscopeControl;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Property<&T::IsGyroEnabled>("gyroEnabled");
    type.Field<&T::forceDisable>("forceDisable");
    type.Field<&T::gyro60Fps>("gyro60Fps");
    type.Field<&T::debugGravityVector>("debugGravityVector", both);
    type.Field<&T::movementLimit>("movementLimit", both);
    type.Field<&T::smoothing>("smoothing", both);
    type.Field<&T::moveSpeed>("moveSpeed", both);
    type.Field<&T::useRotation>("useRotation", both);
    type.Field<&T::debug>("debug", both);
}

void GyroscopeControl::OnEnable() {
    if (forceDisable) return;
    if (!gyroEnabled && Gyroscope::IsSupported()) {
        Gyroscope::enabled = gyroEnabled = true;
        if (gyro60Fps) Gyroscope::updateInterval = 1.0f / 60;
    }
    OnFrame();
}

void GyroscopeControl::OnFrame() {
    if (!gyroEnabled) return;
    // With the defaults, 0.5 g gives 0.5 * 12 = 6, and the limit of 30 is met at 2.5 g.
    const float tilt = Clamp(Gyroscope::GetGravity().x * moveSpeed, -movementLimit, movementLimit);
    // By default a frame of 1/60 s covers a sixth of the gap. From 0.1 s on the share stays at 1,
    // so a slow frame cannot overshoot.
    const float share = Clamp01(smoothing * Time::GetDeltaTime());
    Transform& transform = GetTransform();
    if (useRotation) {
        // The goal is an absolute rotation, so unlike the position below it keeps nothing of how
        // the object was first turned.
        transform.SetRotation(glm::slerp(transform.GetRotation(), FromEuler({0, tilt, 0}), share));
    } else {
        const Vector3 goal = startLocalPosition + Vector3(tilt, 0, 0);
        transform.SetLocalPosition(SlerpUnclamped(transform.GetLocalPosition(), goal, share));
    }
}

void GyroscopeControl::OnGui(const GuiEvent& event) {
    if (!debug || event.type != GuiEvent::Repaint) return;
    const Vector3 gravity = Gyroscope::GetGravity();
    const Quaternion rotation = GetTransform().GetRotation();
    Gui::TextBox(
        {},
        fmt::format(
            "Input.gyro.gravity: ({:.2f}, {:.2f}, {:.2f})\nRotation: ({:.2f}, {:.2f}, {:.2f}, {:.2f})",
            gravity.x, gravity.y, gravity.z, rotation.x, rotation.y, rotation.z, rotation.w),
        {.fontSize = RoundToInt(std::min(Screen::GetWidth(), Screen::GetHeight()) / 20.0)});
}

}  // namespace veltrane

/*
 * Converts between quaternions and Euler angles in degrees, builds rotations from axes and
 * directions, and eases a value towards a target. FromEuler and ToEuler share one order, z first,
 * then x, then y, so they must change together. LookRotation falls back on FromToRotation, which
 * uses AngleAxis for opposite directions.
 */
#include "base/maths.h"

namespace veltrane {
namespace {

constexpr Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};

float WrapDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // Rounding noise below zero would otherwise read as 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance grows with the values: near 1000 it is 0.001. The floor matters only around
    // zero.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-37f);
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, up) * glm::angleAxis(angles.x, right) * glm::angleAxis(angles.z, forward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // This is never negative, so pitch stays within 90 degrees of the horizon: angles of (100, 0,
    // 0) come back as (80, 180, 180), the same rotation.
    const double level = std::hypot(axes[2].x, axes[2].z);
    const float pitch = WrapDegrees(std::atan2(-axes[2].y, level));
    // Looking straight up or down, yaw and roll are the same turn: call it all yaw.
    if (level < 1e-5) return {pitch, WrapDegrees(std::atan2(-axes[0].z, axes[0].x)), 0};
    return {pitch, WrapDegrees(std::atan2(axes[2].x, axes[2].z)),
            WrapDegrees(std::atan2(axes[0].y, axes[1].y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3() ? Quaternion() : glm::angleAxis(glm::radians(degrees), axis);
}

Quaternion LookRotation(Vector3 direction, Vector3 upwards) {
    const Vector3 z = Normalized(direction);
    const Vector3 x = Normalized(glm::cross(Normalized(upwards), z));
    // With the direction along upwards, the cross product vanishes and no sideways axis can be
    // derived.
    if (x == Vector3()) return FromToRotation(forward, z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vector3() || to == Vector3()) return {};
    const float cosine = glm::dot(from, to);
    // This is the wanted quaternion but for its length: a quarter turn gives (1, axis), normalized
    // to 0.707 each. Near opposite directions both parts approach zero, hence the threshold.
    if (cosine > -0.999999f) return glm::normalize(Quaternion(1 + cosine, glm::cross(from, to)));
    // Opposite directions: any perpendicular axis serves; z keeps flat objects in their plane.
    const Vector3 preferred = std::abs(from.z) < 0.9f ? forward : up;
    // Subtracting the part along from leaves a perpendicular axis.
    return AngleAxis(180, preferred - from * glm::dot(preferred, from));
}

// The caller keeps velocity between calls, as each step reads and updates it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float x = stiffness * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // close to exp(-x)
    // Limits the pull: a smoothTime of 0.5 and a maxSpeed of 10 count at most 5 units of distance.
    const float distance = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float drift = (velocity + stiffness * distance) * deltaTime;
    const float next = current - distance + (distance + drift) * decay;
    velocity = (velocity - stiffness * drift) * decay;
    // Stops overshoot: going from 9 to 10, a next of 10.2 returns 10 with no velocity left.
    if ((target > current) != (next > target)) return next;
    velocity = 0;
    return target;
}

}  // namespace veltrane

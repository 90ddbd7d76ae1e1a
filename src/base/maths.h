#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

// Space is left-handed with y up and z forward. Angles are in degrees. Vectors start as zero, rotations
// and matrices as the identity.
namespace veltrane {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // its constructor takes w first
using Matrix4 = glm::mat4;

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float infinity = std::numeric_limits<float>::infinity();

// The one way from floating point to an integer: toward zero, saturating, and 0 for NaN.
template <std::integral Integer = int32_t>
constexpr Integer ToInt(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}
inline int32_t FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int32_t CeilToInt(double value) { return ToInt(std::ceil(value)); }
// Halves go to the even neighbour.
inline int32_t RoundToInt(double value) { return ToInt(std::nearbyint(value)); }

// Unlike std::clamp, defined for any input: NaN gives `low`.
constexpr float Clamp(float value, float low, float high) {
    return value > low ? (value < high ? value : high) : low;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(Quaternion q) { return IsFinite(Vector3(q.x, q.y, q.z)) && std::isfinite(q.w); }

bool Approximately(float a, float b);
// Closer than 1e-5.
template <int size>
bool Approximately(glm::vec<size, float> a, glm::vec<size, float> b) {
    return glm::dot(a - b, a - b) < 1e-10f;
}

// Zero for a vector too short to have a direction.
template <int size>
glm::vec<size, float> Normalized(glm::vec<size, float> v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<size, float>(0);
}

// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
// These three give the identity when a direction is zero.
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion FromToRotation(Vector3 from, Vector3 to);

// One step of a critically damped spring that reaches `target` in about `smoothTime` and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = infinity);

}  // namespace veltrane

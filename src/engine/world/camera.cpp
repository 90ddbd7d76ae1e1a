/*
 * Converts points between the world, the viewport and the screen, and builds a camera's matrices.
 * GetPixelRect gives whole pixels, GetAspect follows from them and GetHalfExtents from the aspect;
 * the projection and the conversions rest on these and so agree. Nothing is cached, so a changed
 * field counts from the next call. Enabled cameras are in a list of SceneDrawing, where GetMain
 * looks for its choice.
 */
#include "engine/world/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/world/scene_drawing.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Stands in for a size or a distance of 0, so that no conversion divides by it.
constexpr float tiny = 1e-5f;

// Keeps the sign of larger values, which matters for points behind a camera; anything nearer to 0
// becomes positive.
float AwayFromZero(float value) { return std::abs(value) >= tiny ? value : tiny; }

}  // namespace

void Describe(Enum<CameraClearFlags>& type) { type.Names({"SolidColor", "Depth", "Nothing"}); }
void Describe(Enum<HideFlags>& type) { type.Names({"None", "Hidden"}); }

void Camera::Describe(Class<Camera>& type) {
    using T = Camera;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Field<&T::orthographic>("orthographic", both);
    type.Field<&T::orthographicSize>("orthographicSize", both);
    type.Field<&T::fieldOfView>("fieldOfView", both);
    type.Field<&T::nearClipPlane>("nearClipPlane", both);
    type.Field<&T::farClipPlane>("farClipPlane", both);
    type.Field<&T::rect>("rect", both);
    type.Field<&T::depth>("depth", both);
    type.Field<&T::clearFlags>("clearFlags", both);
    type.Field<&T::backgroundColor>("backgroundColor", both);
    type.Field<&T::cullingMask>("cullingMask", both);
    type.Field<&T::targetTexture>("targetTexture", both);
    type.Field<&T::hideFlags>("hideFlags", both);
    type.Property<&GetMain>("main");
    type.Property<&GetCurrent>("current");
    type.Property<&GetAllCameras>("allCameras");
    type.Property<&T::GetPixelRect>("pixelRect");
    type.Property<&T::GetPixelWidth>("pixelWidth");
    type.Property<&T::GetPixelHeight>("pixelHeight");
    type.Property<&T::GetAspect>("aspect");
    type.Method<&T::WorldToViewportPoint>("WorldToViewportPoint", {"position"});
    type.Method<&T::ViewportToWorldPoint>("ViewportToWorldPoint", {"position"});
    type.Method<&T::ViewportToScreenPoint>("ViewportToScreenPoint", {"position"});
    type.Method<&T::ScreenToViewportPoint>("ScreenToViewportPoint", {"position"});
    type.Method<&T::WorldToScreenPoint>("WorldToScreenPoint", {"position"});
    type.Method<&T::ScreenToWorldPoint>("ScreenToWorldPoint", {"position"});
    type.Method<&T::ScreenPointToRay>("ScreenPointToRay", {"position"});
}

void Camera::OnEnable() { SceneDrawing::Get().enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(SceneDrawing::Get().enabledCameras, this); }

// Returns a list of its own, so the caller may enable or disable cameras while going through it.
std::vector<Handle<Camera>> Camera::GetAllCameras() {
    std::vector<Handle<Camera>> cameras;
    SceneDrawing::Get().SortCamerasInto(cameras);
    return cameras;
}

Camera* Camera::GetMain() {
    Camera* main = nullptr;
    for (const Handle<Camera>& camera : SceneDrawing::Get().enabledCameras) {
        if (camera->targetTexture || camera->hideFlags != HideFlags::None) continue;
        // Of equal depths, the one enabled first stays, because only a strictly lower depth
        // replaces it.
        if (!main || camera->depth < main->depth) main = camera.Get();
    }
    return main;
}

Camera* Camera::GetCurrent() { return SceneDrawing::Get().GetCurrentCamera(); }

Rect Camera::GetPixelRect() const {
    const Vector2 size = Viewport::Whole(targetTexture.Get()).pixels.Size();
    const auto toPixels = [&](Vector2 corner) {
        // Corners are rounded, not sizes, so that neighbours meet without a gap: on a target 101
        // pixels wide, an edge at 0.25 is pixel 25 for the cameras on both sides.
        return glm::round(Vector2(Clamp01(corner.x), Clamp01(corner.y)) * size);
    };
    const Vector2 min = toPixels(rect.Min());
    // A rectangle with a negative size becomes an empty one at its lower corner.
    return Rect::FromCorners(min, glm::max(min, toPixels(rect.Max())));
}

float Camera::GetAspect() const {
    // An empty rectangle counts as one pixel each way, which keeps the division finite.
    const Vector2 size = glm::max(GetPixelRect().Size(), 1.0f);
    return size.x / size.y;
}

Vector2 Camera::GetHalfExtents(float distance) const {
    // The distance matters only with perspective: 60 degrees at distance 10 give a half height of
    // about 5.77. The clamp keeps the tangent positive and finite.
    const float halfHeight = orthographic
                                 ? orthographicSize
                                 : distance * std::tan(glm::radians(Clamp(fieldOfView, 0.01f, 179)) / 2);
    return {halfHeight * GetAspect(), halfHeight};
}

Matrix4 Camera::GetViewMatrix() const {
    // The inverse of the camera's placement without its scale. For a unit quaternion the conjugate
    // is the inverse rotation.
    Matrix4 view = glm::mat4_cast(glm::conjugate(GetTransform().GetRotation()));
    // The position has to be turned as well, by the rotation already in the matrix, before it can
    // serve as the translation.
    view[3] = view * Vector4(-GetTransform().GetPosition(), 1);
    return view;
}

Matrix4 Camera::GetProjectionMatrix() const {
    // Perspective divides by the near distance, so it must be above 0; an orthographic camera may
    // even have a negative one.
    const float near = orthographic ? nearClipPlane : std::max(nearClipPlane, tiny);
    const float far = std::max(farClipPlane, near + 0.01f);
    // At distance 1 the half height is the tangent of half the angle, so the arctangent below
    // returns the clamped field of view in radians.
    const Vector2 half = GetHalfExtents(1);
    if (!orthographic) return glm::perspectiveLH_NO(2 * std::atan(half.y), GetAspect(), near, far);
    const float x = AwayFromZero(half.x), y = AwayFromZero(half.y);
    return glm::orthoLH_NO(-x, x, -y, y, near, far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local =
        glm::conjugate(GetTransform().GetRotation()) * (point - GetTransform().GetPosition());
    // With 90 degrees and an aspect of 1, the local point (2, 0, 4) has half extents of 4 and
    // lands at x = 0.5 + 2 / 8 = 0.75. Behind a perspective camera the extents are negative, which
    // mirrors x and y about the centre.
    const Vector2 half = GetHalfExtents(local.z);
    return {0.5f + local.x / AwayFromZero(2 * half.x), 0.5f + local.y / AwayFromZero(2 * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Undoes WorldToViewportPoint: 0.75 becomes 0.5 of the half width, and at distance 4 in the
    // example there, that is 2 again.
    const Vector3 local((2.0f * Vector2(point) - 1.0f) * GetHalfExtents(point.z), point.z);
    return GetTransform().GetPosition() + GetTransform().GetRotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = GetPixelRect();
    return {pixels.Min() + Vector2(point) * pixels.Size(), point.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect pixels = GetPixelRect();
    return {(Vector2(point) - pixels.Min()) / glm::max(pixels.Size(), 1.0f), point.z};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Vector2 fromCenter = 2.0f * Vector2(ScreenToViewportPoint({point, 0})) - 1.0f;
    // Orthographic rays all run along the forward axis. With perspective the direction is taken at
    // distance 1, not from the starting point, which would coincide with the camera for a near
    // plane of 0.
    const Vector3 local(orthographic ? Vector2() : fromCenter * GetHalfExtents(1), 1);
    return {ScreenToWorldPoint({point, nearClipPlane}), GetTransform().GetRotation() * glm::normalize(local)};
}

}  // namespace veltrane::inline Engine

/*
 * Records where a mesh was and draws those copies, fading, every frame until their time is up.
 * Positions are stored relative to GetOrigin and get the current origin back when drawn, which is
 * how copies follow a moving transform. CreateCustomAfterImage also serves scripts, with a
 * lifetime of their choice, even while `enableAfterImage` is off.
 */
#include "fx/effects/lum_after_image_effect.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/world/graphics.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// Keeps a new copy from covering the object itself.
constexpr Vector3 behind{0, 0, 0.01f};

}  // namespace

void LumAfterImageEffect::Describe(Class<LumAfterImageEffect>& type) {
    using T = LumAfterImageEffect;
    type.Base<Component>();
    type.Field<&T::customRelativeTransform>("customRelativeTransform");
    type.Field<&T::useCustomRelativeTransform>("useCustomRelativeTransform", Authored | Scripted);
    type.Field<&T::enableAfterImage>("enableAfterImage", Authored | Scripted);
    type.Field<&T::afterImageColor>("afterImageColor", Authored | Scripted);
    type.Field<&T::survivalTime>("survivalTime", Authored | Scripted);
    type.Field<&T::intervalTime>("intervalTime", Authored | Scripted);
    type.Field<&T::initialAlpha>("initialAlpha", Authored | Scripted);
    type.Field<&T::maxCount>("maxCount", Authored | Scripted);
    type.Method<&T::CreateCustomAfterImage>("CreateCustomAfterImage", {"survivalTime"});
}

void LumAfterImageEffect::OnCreate() {
    meshRenderer = GetComponent<MeshRenderer>();
    meshFilter = GetComponent<MeshFilter>();
}

void LumAfterImageEffect::CreateCustomAfterImage(float seconds) {
    if (!IsActiveAndEnabled() || !meshFilter) return;
    const Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition() - GetOrigin();
    // Both positions are relative to the origin, so an object carried along by it counts as still.
    if (Approximately(position, lastPosition)) return;

    lastPosition = position;
    // The total and the remaining time start equal, so a copy fades from full `initialAlpha`.
    // Beyond `maxCount` the oldest copies go, and a negative count keeps none.
    images.push_back({meshFilter->GetShownMesh(), position + behind, transform.GetRotation(),
                      transform.GetLocalScale(), seconds, seconds});
    while (std::ssize(images) > std::max(maxCount, 0)) images.erase(images.begin());
}

void LumAfterImageEffect::OnFrame() {
    if (!meshRenderer) enableAfterImage = false;
    const float deltaTime = Time::GetDeltaTime();
    // Held at 0 while recording is off, so that switching it on doesn't record at once from time
    // gathered earlier.
    time = enableAfterImage ? time + deltaTime : 0;
    if (enableAfterImage && time >= intervalTime) {
        time = 0;
        CreateCustomAfterImage(survivalTime);
    }

    // Ageing and erasing come before drawing, so each copy drawn has time left and Draw never
    // divides by a zero duration. A copy shorter than the frame that records it is never seen.
    for (AfterImage& image : images) image.duration -= deltaTime;
    std::erase_if(images, [](const AfterImage& image) { return !(image.duration > 0); });
    for (auto image = images.rbegin(); image != images.rend(); ++image) Draw(*image);
}

Vector3 LumAfterImageEffect::GetOrigin() const {
    return useCustomRelativeTransform && customRelativeTransform ? customRelativeTransform->GetPosition()
                                                                 : Vector3();
}

void LumAfterImageEffect::Draw(const AfterImage& image) {
    if (!image.mesh || !meshRenderer) return;
    // With 0.25 of 1 second left and an `initialAlpha` of 0.8, alpha is 0.2.
    afterImageColor.a = image.duration / image.maxDuration * initialAlpha;
    block.SetColor(Shader::colorId, afterImageColor);
    // Scale applies first, then rotation, then translation, so the copy turns and grows about its
    // own position.
    const Matrix4 placed =
        glm::translate(Matrix4(), image.position + GetOrigin()) * glm::mat4_cast(image.rotation);
    // The colour travels in the block, which leaves the shared material as it is for the object
    // itself.
    Graphics::DrawMesh(*image.mesh, glm::scale(placed, image.scale), &meshRenderer->GetSharedMaterial(),
                       GetGameObject().GetLayer(), nullptr, &block);
}

}  // namespace veltrane

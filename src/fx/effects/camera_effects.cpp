/*
 * Passes a camera's image through `customMaterial` in two ways. The chained effect is handed a
 * source and a destination and blits between them. The single effect points the camera at a pooled
 * texture before it renders, then detaches it and blits the result out. That texture is kept from
 * frame to frame and changes only with the screen size.
 */
#include "fx/effects/camera_effects.h"

#include "engine/scene/screen.h"
#include "engine/world/graphics.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

constexpr int32_t depthBits = 16;

}  // namespace

void LumCustomRenderer::Describe(Class<LumCustomRenderer>& type) {
    type.Base<Component>();
    type.Field<&LumCustomRenderer::customMaterial>("customMaterial", Authored);
}

void LumCameraEffectRenderer::Describe(Class<LumCameraEffectRenderer>& type) {
    type.Base<LumCustomRenderer>();
}

void LumCameraEffectRenderer::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    Graphics::Blit(&source, destination, customMaterial.Get());
}

void LumCameraSingleEffectRenderer::Describe(Class<LumCameraSingleEffectRenderer>& type) {
    type.Base<Component>();
    type.Field<&LumCameraSingleEffectRenderer::customMaterial>("customMaterial", Authored | Scripted);
}

void LumCameraSingleEffectRenderer::OnPreRender() {
    if (!camera) return;
    if (!renderTexture || renderTexture->GetSize() != Screen::GetSize()) {
        ReleaseTexture();
        renderTexture = RenderTexture::GetTemporary(Screen::GetWidth(), Screen::GetHeight(), depthBits);
    }
    camera->targetTexture = renderTexture;
}

void LumCameraSingleEffectRenderer::OnPostRender() {
    if (!camera || !renderTexture) return;
    // Detached first, so that the texture is no longer the camera's target while the blit reads
    // it.
    camera->targetTexture = nullptr;
    Graphics::Blit(renderTexture.Get(), nullptr, customMaterial.Get());
}

void LumCameraSingleEffectRenderer::ReleaseTexture() {
    // When disabled in the middle of the camera's drawing.
    if (camera && renderTexture && camera->targetTexture == renderTexture) camera->targetTexture = nullptr;
    // The member is null already during the call, while the temporary that `exchange` returns
    // keeps the pointer valid until the statement ends.
    RenderTexture::ReleaseTemporary(std::exchange(renderTexture, nullptr).Get());
}

}  // namespace veltrane

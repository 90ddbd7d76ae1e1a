/*
 * Renders a camera into a temporary texture shown by a raw image. Each frame compares the size
 * wanted with that of the texture and replaces it on a difference; disabling the component gives
 * it back. Camera and image are attached and detached together with the texture.
 */
#include "ui/cameras/raw_image_camera.h"

#include "engine/content/graphics/picture.h"
#include "reflect/class.h"

namespace veltrane {

void RawImageCamera::Describe(Class<RawImageCamera>& type) {
    using T = RawImageCamera;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Field<&T::overrideRenderFormat>("overrideRenderFormat");
    type.Field<&T::targetOverrideRenderFormat>("targetOverrideRenderFormat");
    type.Field<&T::target>("target", both);
    type.Field<&T::format>("format", both);
    type.Field<&T::antiAliasing>("antiAliasing", both);
    type.Field<&T::sRGB>("sRGB", both);
    type.Field<&T::depthBuffer>("depthBuffer", both);
    type.Field<&T::maxSize>("maxSize", both);
}

void RawImageCamera::OnCreate() {
    if (format != RenderTextureFormat::Default)
        Logger::Error("RenderTextureFormat must be Default", &GetGameObject());
    _camera = GetComponent<Camera>();
}

void RawImageCamera::OnFrame() {
    if (!target || !_camera) return;
    const glm::ivec2 size = GetRenderSize();
    // Only the size is compared, so a change of format, depth or anti-aliasing waits until the
    // texture is next replaced.
    if (renderTexture && renderTexture->GetSize() == Vector2(size)) return;

    ReleaseTexture();
    renderTexture = RenderTexture::GetTemporary(size.x, size.y, depthBuffer,
                                                overrideRenderFormat ? targetOverrideRenderFormat : format,
                                                RenderTextureReadWrite::Default, antiAliasing);
    _camera->targetTexture = renderTexture;
    target->SetTexture(renderTexture.Get());
}

// An empty image still gets one pixel: a camera without a texture would draw over the screen.
glm::ivec2 RawImageCamera::GetRenderSize() const {
    glm::dvec2 size = target->GetRectTransform().GetRect().Size();
    for (const int axis : {0, 1}) {
        // The second axis sees the size already reduced by the first. At a maximum of 1080 by
        // 1920, 2000 by 4000 becomes 1080 by 2160, then 960 by 1920.
        if (size[axis] > maxSize[axis]) size = size * static_cast<double>(maxSize[axis]) / size[axis];
    }
    return glm::clamp(glm::ivec2(ToInt(size.x), ToInt(size.y)), 1, Picture::maxSide);
}

void RawImageCamera::ReleaseTexture() {
    if (!renderTexture) return;
    // Image and camera let go before the texture is released, so neither goes on using one that
    // may be handed out again. Either may be gone by now.
    if (target) target->SetTexture(nullptr);
    if (_camera) _camera->targetTexture = nullptr;
    RenderTexture::ReleaseTemporary(renderTexture.Get());
    renderTexture = nullptr;
}

}  // namespace veltrane

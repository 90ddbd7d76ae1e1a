#pragma once

#include "engine/canvas/raw_image.h"
#include "engine/content/graphics/render_texture.h"
#include "engine/world/camera.h"

namespace veltrane {

// Shows what the camera on its object sees in a raw image, through a texture of one pixel for each unit of
// the image's rectangle.
class RawImageCamera final : public Component {
public:
    static void Describe(Class<RawImageCamera>& type);

    // While the switch is on, this format takes the place of every instance's own.
    static inline bool overrideRenderFormat = false;
    static inline RenderTextureFormat targetOverrideRenderFormat = RenderTextureFormat::ARGB32;

    Handle<RawImage> target;
    RenderTextureFormat format = RenderTextureFormat::Default;
    int32_t antiAliasing = 1;
    bool sRGB = false;  // has no effect
    int32_t depthBuffer = 16;
    Vector2 maxSize{1080, 1920};  // a larger texture is scaled down, keeping its shape

private:
    void OnCreate() override;
    void OnEnable() override { OnFrame(); }
    void OnFrame() override;
    void OnDisable() override { ReleaseTexture(); }
    glm::ivec2 GetRenderSize() const;
    void ReleaseTexture();

    Handle<Camera> _camera;
    Ref<RenderTexture> renderTexture;
};

}  // namespace veltrane

#pragma once

#include "engine/content/graphics/material.h"
#include "engine/world/camera.h"

// Components beside a camera that pass its image through a material, or on unchanged without one.
namespace veltrane {

class LumCustomRenderer : public Component {
public:
    static void Describe(Class<LumCustomRenderer>& type);

    Ref<Material> customMaterial;
};

// One link in the camera's chain of image effects.
class LumCameraEffectRenderer final : public LumCustomRenderer, public ImageEffect {
public:
    static void Describe(Class<LumCameraEffectRenderer>& type);

private:
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;
};

// For a camera's only effect: the camera draws into a texture, which is then copied over the whole screen.
class LumCameraSingleEffectRenderer final : public Component, public CameraListener {
public:
    static void Describe(Class<LumCameraSingleEffectRenderer>& type);

    Ref<Material> customMaterial;

private:
    void OnCreate() override { camera = GetComponent<Camera>(); }
    void OnPreRender() override;
    void OnPostRender() override;
    void OnDisable() override { ReleaseTexture(); }

    void ReleaseTexture();

    Handle<Camera> camera;
    Ref<RenderTexture> renderTexture;  // borrowed from the pool
};

}  // namespace veltrane

#pragma once

#include <string>

#include "engine/world/renderers/renderer.h"
#include "fx/tweens/lum_tween_base.h"

namespace veltrane {

// Gives the graphic beside it a copy of its material for material tweens to write to. A graphic with the
// default material gets none.
class LumUIMaterialPropertyBlock final : public Component {
public:
    static void Describe(Class<LumUIMaterialPropertyBlock>& type);

    // Null without a copy.
    ShaderProperties* EditProperties() const { return material.Get(); }

private:
    void OnCreate() override;

    Ref<Material> material;
};

// Writes one shader property, to the property block of the object's renderer or else to its
// LumUIMaterialPropertyBlock. A shared material is never changed.
class LumTweenMaterialBase : public LumTweenBase {
public:
    static void Describe(Class<LumTweenMaterialBase>& type);

    std::string matName = "_Color";  // read at each restart
    int32_t materialIndex = 0;       // negative for the whole renderer

protected:
    void OnCreate() override;
    void LumEnable() override { matNameId = Shader::PropertyToID(matName); }

    void SetColor(Color value) { SetVector(value.ToVector()); }
    void SetFloat(float value) { SetVector({value, 0, 0, 0}); }
    void SetVector(Vector4 value);
    // The renderer's material at `materialIndex`, the first for a negative one; null when there is none.
    const Material* FindSharedMaterial() const;

private:
    Handle<Renderer> renderer;
    Handle<LumUIMaterialPropertyBlock> uiBlock;
    PropertyId matNameId = -1;
};

}  // namespace veltrane

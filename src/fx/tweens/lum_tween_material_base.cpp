/*
 * Directs a tween's shader value to its target. OnCreate picks the target once, either a renderer
 * or the material copy beside a graphic, and the colour and float setters both go through
 * SetVector. The property's ID is resolved at each restart, before the first write.
 */
#include "fx/tweens/lum_tween_material_base.h"

#include "engine/canvas/graphic.h"
#include "engine/world/renderers/sprite_renderer.h"
#include "reflect/class.h"

namespace veltrane {

void LumUIMaterialPropertyBlock::Describe(Class<LumUIMaterialPropertyBlock>& type) { type.Base<Component>(); }

void LumUIMaterialPropertyBlock::OnCreate() {
    Graphic* graphic = GetComponent<Graphic>();
    // The default material is recognised by its address.
    if (!graphic || &graphic->GetMaterial() == &Graphic::GetDefaultMaterial()) return;
    material = graphic->GetMaterial().Clone();
    graphic->SetMaterial(material.Get());
}

void LumTweenMaterialBase::Describe(Class<LumTweenMaterialBase>& type) {
    type.Base<LumTweenBase>();
    type.Field<&LumTweenMaterialBase::matName>("matName", Authored | Scripted);
    type.Field<&LumTweenMaterialBase::materialIndex>("materialIndex", Authored | Scripted);
}

void LumTweenMaterialBase::OnCreate() {
    renderer = GetComponent<Renderer>();
    if (!renderer) uiBlock = GetComponent<LumUIMaterialPropertyBlock>();
    // A sprite is addressed as a whole, whatever index was authored.
    if (dynamic_cast<SpriteRenderer*>(renderer.Get())) materialIndex = -1;
}

void LumTweenMaterialBase::SetVector(Vector4 value) {
    ShaderProperties* properties = uiBlock ? uiBlock->EditProperties() : nullptr;
    // The renderer takes precedence; with neither target the value is dropped.
    if (renderer) properties = renderer->EditPropertyBlock(materialIndex);
    if (properties) properties->SetVector(matNameId, value);
}

const Material* LumTweenMaterialBase::FindSharedMaterial() const {
    if (!renderer || materialIndex >= renderer->GetMaterialCount()) return nullptr;
    // A negative index suits a write to the whole renderer, but a read needs one material, so it
    // becomes 0.
    return &renderer->GetSharedMaterial(std::max(materialIndex, 0));
}

}  // namespace veltrane

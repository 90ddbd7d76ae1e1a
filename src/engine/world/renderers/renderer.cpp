/*
 * Keeps what all renderers share: materials, overrides of their properties, and the link to the
 * scene's drawing. GetDrawInfo reports where and in which order to draw, or nothing without
 * content; Draw then calls the subclass's DrawContent once for each material. Overrides come as
 * one block for the whole renderer and one for each material, merged just before each call.
 */
#include "engine/world/renderers/renderer.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

Material& FirstSharedMaterial(const Renderer& self) { return self.GetSharedMaterial(); }

ShaderProperties& BlockOf(Renderer& self, int32_t materialIndex) {
    ShaderProperties* block = self.EditPropertyBlock(materialIndex);
    if (!block) throw Error(self.GetName() + " has no material " + std::to_string(materialIndex));
    return *block;
}

void GetPropertyBlock(Renderer& self, MaterialPropertyBlock& values, int32_t materialIndex) {
    // Copies only the ShaderProperties part. Later changes to `values` reach the renderer only
    // through SetPropertyBlock.
    static_cast<ShaderProperties&>(values) = BlockOf(self, materialIndex);
}

void SetPropertyBlock(Renderer& self, MaterialPropertyBlock* values, int32_t materialIndex) {
    // Null clears the overrides.
    BlockOf(self, materialIndex) = values ? ShaderProperties(*values) : ShaderProperties();
}

void GetWholeBlock(Renderer& self, MaterialPropertyBlock& values) { GetPropertyBlock(self, values, -1); }
void SetWholeBlock(Renderer& self, MaterialPropertyBlock* values) { SetPropertyBlock(self, values, -1); }

}  // namespace

void Renderer::Describe(Class<Renderer>& type) {
    using T = Renderer;
    type.Base<Component>();
    type.Field<&T::sharedMaterials>("sharedMaterials", Authored | Scripted);
    type.Field<&T::sortingOrder>("sortingOrder", Authored | Scripted);
    type.Property<&FirstSharedMaterial, &T::SetSharedMaterial>("sharedMaterial");
    type.Property<&T::GetMaterial, &T::SetMaterial>("material");
    type.Property<&T::GetBounds>("bounds");
    type.Property<&T::IsVisible>("isVisible");
    type.Extension<&GetWholeBlock>("GetPropertyBlock", {"properties"});
    type.Extension<&GetPropertyBlock>("GetPropertyBlock", {"properties", "materialIndex"});
    type.Extension<&SetWholeBlock>("SetPropertyBlock", {"properties"});
    type.Extension<&SetPropertyBlock>("SetPropertyBlock", {"properties", "materialIndex"});
}

Bounds Renderer::GetBounds() const {
    return GetContentBounds().value_or(Bounds{GetTransform().GetPosition(), {}});
}

Material& Renderer::GetSharedMaterial(int32_t index) const {
    const bool isSet = index >= 0 && index < std::ssize(sharedMaterials) && sharedMaterials[index];
    return isSet ? *sharedMaterials[index] : GetDefaultMaterial();
}

void Renderer::SetSharedMaterial(Material& material) {
    // The count is at least 1, so an empty list grows to one entry and front() exists. A longer
    // list keeps its other materials.
    sharedMaterials.resize(GetMaterialCount());
    sharedMaterials.front() = material;
}

Material& Renderer::GetMaterial() {
    // Compares with the first material instead of testing for null: if another was assigned since
    // the last call, the old copy no longer counts and a new one is made. SetMaterial stores the
    // copy in both places, so the next call finds them equal and does not clone again.
    if (ownMaterial != &GetSharedMaterial()) SetMaterial(*GetSharedMaterial().Clone());
    return *ownMaterial;
}

void Renderer::SetMaterial(Material& material) {
    SetSharedMaterial(material);
    ownMaterial = material;
}

ShaderProperties* Renderer::EditPropertyBlock(int32_t materialIndex) {
    if (materialIndex < 0) return &block;
    if (materialIndex >= GetMaterialCount()) return nullptr;
    // Grows only as far as needed: index 2 in an empty list makes three blocks. Growth can move
    // the blocks, which ends the use of pointers given out before.
    if (materialIndex >= std::ssize(materialBlocks)) materialBlocks.resize(materialIndex + 1);
    return &materialBlocks[materialIndex];
}

std::optional<DrawInfo> Renderer::GetDrawInfo() const {
    const std::optional<Bounds> bounds = GetContentBounds();
    if (!bounds) return std::nullopt;
    // The first material's queue places the whole renderer, even when it draws several materials.
    return DrawInfo{.bounds = *bounds,
                    .layer = GetGameObject().GetLayer(),
                    .sortingOrder = sortingOrder,
                    .renderQueue = GetSharedMaterial().GetRenderQueue()};
}

void Renderer::Draw(DrawList& list, const Camera* camera) {
    for (int32_t index = 0; index < GetMaterialCount(); ++index) {
        // Starting again from the common block keeps one material's overrides out of the next. The
        // material's own block goes on top and so wins.
        mergedBlock = block;
        if (index < std::ssize(materialBlocks)) mergedBlock.Overlay(materialBlocks[index]);
        DrawContent(list, *camera, {.material = &GetSharedMaterial(index), .overrides = &mergedBlock});
    }
}

void Renderer::OnVisibilityChanged(bool nowVisible) {
    viewer = nowVisible ? Camera::GetCurrent() : nullptr;
    if (!GetComponent<VisibilityListener>()) return;
    // Loops over a copy, as a listener may add or remove components and so change the list itself.
    for (const Ref<Component>& component : std::vector(GetGameObject().GetComponents())) {
        if (auto* listener = dynamic_cast<VisibilityListener*>(component.Get()))
            nowVisible ? listener->OnBecameVisible() : listener->OnBecameInvisible();
    }
}

}  // namespace veltrane::inline Engine

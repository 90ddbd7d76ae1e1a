#pragma once

#include <optional>
#include <vector>

#include "engine/world/camera.h"
#include "engine/world/drawable.h"

namespace veltrane::inline Engine {

// For a component beside a renderer. It is told even while it is disabled.
class VisibilityListener {
public:
    // The camera that sees it is the current one.
    virtual void OnBecameVisible() = 0;
    virtual void OnBecameInvisible() = 0;

protected:
    ~VisibilityListener() = default;
};

// Shows something to the cameras, once with each of its materials.
class Renderer : public Component, public Drawable {
public:
    static void Describe(Class<Renderer>& type);

    // In the world; with nothing to draw, the point where the object stands.
    Bounds GetBounds() const;
    // While it is visible, the camera that first saw it.
    Camera* GetViewer() const { return viewer.Get(); }

    // A renderer without materials has one, its default.
    int32_t GetMaterialCount() const { return std::max<int32_t>(std::ssize(sharedMaterials), 1); }
    // The default stands in for one that is missing.
    Material& GetSharedMaterial(int32_t index = 0) const;
    void SetSharedMaterial(Material& material);
    // The first material, replaced on first use by a copy that only this renderer has.
    Material& GetMaterial();
    void SetMaterial(Material& material);

    // Values that take the place of the materials' own: for a negative index those of all, and otherwise,
    // on top of these, those of one. Null for a material that it does not have. To be used at once.
    ShaderProperties* EditPropertyBlock(int32_t materialIndex = -1);

    std::vector<Ref<Material>> sharedMaterials;
    int32_t sortingOrder = 0;

private:
    // In the world. None when there is nothing to draw.
    virtual std::optional<Bounds> GetContentBounds() const = 0;
    // `style` has the material and its overrides.
    virtual void DrawContent(DrawList& list, const Camera& camera, DrawStyle style) = 0;
    virtual Material& GetDefaultMaterial() const { return Material::DefaultUnlit(); }

    void OnEnable() final { StartDrawing(); }
    void OnDisable() final { StopDrawing(); }
    std::optional<DrawInfo> GetDrawInfo() const final;
    void Draw(DrawList& list, const Camera* camera) final;
    void OnVisibilityChanged(bool nowVisible) final;

    Handle<Material> ownMaterial;
    Handle<Camera> viewer;
    ShaderProperties block;
    std::vector<ShaderProperties> materialBlocks;
    ShaderProperties mergedBlock;  // kept for its memory
};

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/canvas/canvas_part.h"
#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/content/graphics/material.h"

namespace veltrane::inline Engine {

class Canvas;

// Something that a canvas draws, and that the pointer hits anywhere in its rectangle, mesh or no mesh. The
// mesh is built at Stage::Meshes and kept until the graphic is marked dirty; moving, fading through a group
// or its renderer, and clipping leave it alone.
class Graphic : public CanvasPart, public RectSizeListener {
public:
    static void Describe(Class<Graphic>& type);

    // Of all graphics, since the start.
    static uint64_t GetRebuildCount() { return rebuildCount; }

    Color GetColor() const { return color; }
    void SetColor(Color value) { ChangeMesh(color, value); }
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    static Material& GetDefaultMaterial() { return Material::DefaultUi(); }
    // The default one unless another is set.
    Material& GetMaterial() const { return material ? *material : GetDefaultMaterial(); }
    void SetMaterial(Material* value) { material = value; }
    // Null leaves it to the material.
    virtual Texture* GetMainTexture() const { return nullptr; }

    // Holds the tint and the alpha that widgets and effects apply on top of the colour.
    CanvasRenderer& GetCanvasRenderer();
    // The nearest on or above the object.
    Canvas* GetCanvas() const;

    void SetVerticesDirty() { verticesDirty = true; }
    // The mesh and the layout around it.
    virtual void SetAllDirty();
    // As last built, with the effects applied.
    const MeshBuilder& GetMesh() const { return mesh; }

    void OnRectSizeChanged() override { SetVerticesDirty(); }

protected:
    Graphic() = default;

    // Fills the empty mesh; by default, with the rectangle. It must not change the scene.
    virtual void OnPopulateMesh(MeshBuilder& empty);

    // Overrides call these too.
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

    // For setters.
    template <class T>
    void ChangeMesh(T& field, T value) {
        if (std::exchange(field, value) != value) SetVerticesDirty();
    }

private:
    friend class Canvas;
    friend class CanvasTree;

    // Asked every frame, for a mesh that depends on something that sends no word.
    virtual bool IsMeshOutdated() const { return false; }
    virtual void OnCanvasScaleChanged() {}
    virtual bool IsClippedByMasks() const { return false; }
    // Whether the mesh is made for the pixel grid, and so needs its origin drawn on it.
    virtual bool IsPixelAligned() const { return false; }

    bool RebuildIfNeeded();

    static inline uint64_t rebuildCount = 0;

    Color color = Color::White();
    Ref<Material> material;
    Handle<CanvasRenderer> renderer;
    MeshBuilder mesh;
    Bounds meshBounds;
    uint64_t meshRevision = 0;  // no two meshes share one
    bool raycastTarget = true;
    bool verticesDirty = true;
};

// A graphic that the masks above it clip.
class MaskableGraphic : public Graphic {
public:
    static void Describe(Class<MaskableGraphic>& type);

    bool maskable = true;

protected:
    MaskableGraphic() = default;

private:
    bool IsClippedByMasks() const final { return maskable; }
};

// Changes the mesh of the graphic on its object whenever that is built. Several apply in component order.
class MeshEffect : public Component {
public:
    static void Describe(Class<MeshEffect>& type);

    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

protected:
    MeshEffect() = default;

    void MarkGraphicDirty() const;
    // For setters.
    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value) MarkGraphicDirty();
    }

private:
    void OnEnable() final { MarkGraphicDirty(); }
    void OnDisable() final { MarkGraphicDirty(); }
};

}  // namespace veltrane::inline Engine

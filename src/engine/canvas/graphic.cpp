/*
 * Keeps a graphic's mesh and its place in the layout up to date. Changes only set flags;
 * RebuildIfNeeded later clears the mesh, lets OnPopulateMesh fill it and passes it through the
 * enabled effects on the same object. Layout is marked separately, since a new colour alters the
 * mesh but no sizes.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout_element.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Graphic::Describe(Class<Graphic>& type) {
    using T = Graphic;
    type.Base<Component>();
    type.Property<&T::GetColor, &T::SetColor>("color", Authored | Scripted);
    type.Property<&T::IsRaycastTarget, &T::SetRaycastTarget>("raycastTarget", Authored | Scripted);
    type.Property<&T::GetMaterial, &T::SetMaterial>("material", Authored | Scripted);
    type.Property<&T::GetRectTransform>("rectTransform");
    type.Property<&T::GetCanvasRenderer>("canvasRenderer");
    type.Property<&T::GetCanvas>("canvas");
    type.Method<&T::SetVerticesDirty>("SetVerticesDirty");
    type.Method<&T::SetAllDirty>("SetAllDirty");
}

CanvasRenderer& Graphic::GetCanvasRenderer() {
    // Looked up at the first use and again whenever the handle is found empty.
    if (!renderer) renderer = CanvasRenderer::Require(GetGameObject());
    return *renderer;
}

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    MarkLayoutDirty(*this);
}

void Graphic::OnPopulateMesh(MeshBuilder& empty) {
    empty.AddRect(GetRectTransform().GetRect(), MeshBuilder::wholeTexture, Color32::From(color));
}

void Graphic::OnAttached() {
    CanvasPart::OnAttached();
    GetCanvasRenderer();
}

void Graphic::OnEnable() {
    CanvasPart::OnEnable();
    SetAllDirty();
}

void Graphic::OnDisable() {
    // The mesh is not marked here, because OnEnable marks it when the graphic comes back.
    CanvasPart::OnDisable();
    MarkLayoutDirty(*this);
}

bool Graphic::RebuildIfNeeded() {
    // The flag is cleared before the build, so a mark set during the build survives until the next
    // call. IsMeshOutdated is asked only when the flag was not set.
    if (!std::exchange(verticesDirty, false) && !IsMeshOutdated()) return false;
    mesh.Clear();
    const auto build = [this] {
        OnPopulateMesh(mesh);
        for (const auto& component : GetGameObject().GetComponents()) {
            auto* effect = dynamic_cast<MeshEffect*>(component.Get());
            if (effect && effect->IsEnabled()) effect->ModifyMesh(mesh);
        }
    };
    Guarded(build, this);
    // Taken after the effects, so the bounds include whatever they added or moved.
    meshBounds = mesh.GetBounds();
    // The counter is shared by all graphics and raised first, so 0 is left for a mesh never built.
    meshRevision = ++rebuildCount;
    return true;
}

void MaskableGraphic::Describe(Class<MaskableGraphic>& type) {
    type.Base<Graphic>();
    type.Field<&MaskableGraphic::maskable>("maskable", Authored | Scripted);
}

void MeshEffect::Describe(Class<MeshEffect>& type) { type.Base<Component>(); }

void MeshEffect::MarkGraphicDirty() const {
    // An effect on an object without a graphic has nothing to mark.
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace veltrane::inline Engine

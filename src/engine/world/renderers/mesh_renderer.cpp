/*
 * Draws the mesh of the MeshFilter beside the renderer. The filter has a shared mesh and, once a
 * script asks for it, a copy of its own, which is shown in preference. Bounds and drawing both use
 * FindMesh, so they agree on the mesh.
 */
#include "engine/world/renderers/mesh_renderer.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void MeshFilter::Describe(Class<MeshFilter>& type) {
    type.Base<Component>();
    type.Property<&MeshFilter::GetSharedMesh, &MeshFilter::SetSharedMesh>("sharedMesh", Authored | Scripted);
    type.Property<&MeshFilter::GetMesh, &MeshFilter::SetMesh>("mesh");
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    sharedMesh = mesh;
    // An own copy left in place would go on hiding the new shared mesh.
    ownMesh = nullptr;
}

Mesh& MeshFilter::GetMesh() {
    // Without a shared mesh to copy, the filter starts with a new one.
    if (!ownMesh) ownMesh = sharedMesh ? sharedMesh->Clone() : Make<Mesh>();
    return *ownMesh;
}

void MeshRenderer::Describe(Class<MeshRenderer>& type) { type.Base<Renderer>(); }

Mesh* MeshRenderer::FindMesh() const {
    // The filter is remembered once found; the search repeats only while there is none.
    if (!filter) filter = GetComponent<MeshFilter>();
    return filter ? filter->GetShownMesh() : nullptr;
}

std::optional<Bounds> MeshRenderer::GetContentBounds() const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return std::nullopt;
    return mesh->GetBounds().Transformed(GetTransform().GetLocalToWorld());
}

void MeshRenderer::DrawContent(DrawList& list, const Camera&, DrawStyle style) {
    style.model = GetTransform().GetLocalToWorld();
    if (Mesh* mesh = FindMesh()) list.Draw(*mesh, style);
}

}  // namespace veltrane::inline Engine

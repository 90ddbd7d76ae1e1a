/*
 * Builds an outline inside the graphic's own mesh by appending copies of its vertices and
 * triangles, then shifting and recolouring the earlier ones.
 */
#include "engine/canvas/outline.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Outline::Describe(Class<Outline>& type) {
    using T = Outline;
    type.Base<MeshEffect>();
    type.Property<&T::GetEffectColor, &T::SetEffectColor>("effectColor", Authored | Scripted);
    type.Property<&T::GetEffectDistance, &T::SetEffectDistance>("effectDistance", Authored | Scripted);
}

void Outline::ModifyMesh(MeshBuilder& mesh) {
    const Vector2 directions[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // Fixed before the loop, since the mesh grows fivefold: 4 vertices end as 20.
    const size_t vertexCount = mesh.vertices.size(), indexCount = mesh.indices.size();
    // Each round adds a copy at the end and turns the one before it into outline, so the original ends on
    // top.
    for (const Vector2& direction : directions) {
        const size_t firstVertex = mesh.vertices.size() - vertexCount,
                     firstIndex = mesh.indices.size() - indexCount;
        for (size_t index = firstVertex; index < firstVertex + vertexCount; ++index) {
            mesh.AddVertex(mesh.vertices[index]);
            // Taken after AddVertex, which may move the array. The copy is already made, so it
            // keeps the unshifted position and the original colour for the next round.
            Vertex& behind = mesh.vertices[index];
            behind.position += Vector3(direction * effectDistance, 0);
            behind.color = Color32::From(effectColor.WithAlpha(effectColor.a * behind.color.ToColor().a));
        }
        // The copied triangles must point at the copied vertices: with 4 vertices, index 2 becomes
        // 6.
        for (size_t index = firstIndex; index < firstIndex + indexCount; ++index)
            mesh.indices.push_back(mesh.indices[index] + static_cast<uint32_t>(vertexCount));
    }
}

}  // namespace veltrane::inline Engine

/*
 * Appends quads to an indexed triangle mesh and finds the box around its vertices.
 */
#include "engine/canvas/mesh_builder.h"

namespace veltrane::inline Engine {

void MeshBuilder::AddQuad(const std::array<Vertex, 4>& corners) {
    // Taken before the insert, because indices count from the start of the whole mesh: after 8
    // vertices, the triangles are 8, 9, 10 and 10, 11, 8.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshBuilder::AddRect(const Rect& rect, const Rect& uv, Color32 color) {
    const Vector2 min = rect.Min(), max = rect.Max(), uvMin = uv.Min(), uvMax = uv.Max();
    AddQuad({{{{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}},
              {{max, 0}, color, uvMax},
              {{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}},
              {{min, 0}, color, uvMin}}});
}

Bounds MeshBuilder::GetBounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vector3 min = vertices.front().position, max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromCorners(min, max);
}

}  // namespace veltrane::inline Engine

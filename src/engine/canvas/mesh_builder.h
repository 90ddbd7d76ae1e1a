#pragma once

#include <array>
#include <vector>

#include "engine/content/graphics/mesh.h"

namespace veltrane::inline Engine {

// The triangles of a graphic, in its object's own space.
struct MeshBuilder {
    static constexpr Rect wholeTexture{0, 0, 1, 1};

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVertex(const Vertex& vertex) { vertices.push_back(vertex); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // The corners go round the quad.
    void AddQuad(const std::array<Vertex, 4>& corners);
    // A quad that runs top left, top right, bottom right, bottom left.
    void AddRect(const Rect& rect, const Rect& uv, Color32 color);

    Bounds GetBounds() const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace veltrane::inline Engine

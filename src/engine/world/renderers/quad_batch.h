#pragma once

#include <vector>

#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

// Collects the quads of one draw, and keeps its memory for the next.
class QuadBatch {
public:
    // The corners, clockwise.
    void Add(const Vertex& first, const Vertex& second, const Vertex& third, const Vertex& fourth) {
        const auto start = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {first, second, third, fourth});
        indices.insert(indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    }

    // `right` and `up` lead from the centre to the edges.
    void Add(Vector3 center, Vector3 right, Vector3 up, Color32 color, Rect uv = {0, 0, 1, 1}) {
        Add({center - right - up, color, uv.Min()}, {center - right + up, color, {uv.x, uv.Max().y}},
            {center + right + up, color, uv.Max()}, {center + right - up, color, {uv.Max().x, uv.y}});
    }

    void Flush(DrawList& list, const DrawStyle& style) {
        list.Draw(vertices, indices, style);
        vertices.clear();
        indices.clear();
    }

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/platform/gl/gl_object.h"
#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

// Vertices and indices on the graphics card.
class GlMesh {
public:
    GlMesh();

    void Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                std::span<const Vector3> normals = {});
    void Draw(DrawRange indices) const;
    // All of it, sent first if it has changed.
    void Draw(const Mesh& mesh);

private:
    GlVertexArrayName array;
    GlBufferName vertexBuffer, normalBuffer, indexBuffer;
    uint64_t revision = 0;
};

}  // namespace veltrane::inline Engine

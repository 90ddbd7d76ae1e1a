#pragma once

#include <span>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

struct Vertex {
    Vector3 position;
    Color32 color = Color32::White();
    Vector2 uv;

    bool operator==(const Vertex&) const = default;
};

// Triangles, whose front is the side from which their corners run clockwise.
class Mesh final : public EngineObject {
public:
    static void Describe(Class<Mesh>& type);

    // Shared by all, of size 1, around the origin. The quad lies in the xy plane and faces -z.
    static Mesh& Quad();
    static Mesh& Cube();
    static Mesh& Sphere();

    Ref<Mesh> Clone() const;

    // Three indices a triangle; throws when one names no vertex. Normals are for lit materials: one for each
    // vertex, or none. Reuses the mesh's memory.
    void SetGeometry(std::span<const Vertex> newVertices, std::span<const uint32_t> newIndices,
                     std::span<const Vector3> newNormals = {});
    void Clear() { SetGeometry({}, {}); }
    // To be written at once.
    std::span<Vertex> EditVertices();
    void RecalculateNormals();

    std::span<const Vertex> GetVertices() const { return vertices; }
    std::span<const uint32_t> GetIndices() const { return indices; }
    std::span<const Vector3> GetNormals() const { return normals; }
    int32_t GetVertexCount() const { return static_cast<int32_t>(vertices.size()); }
    Bounds GetBounds() const;
    // Grows with every change, from 1.
    uint64_t GetRevision() const { return revision; }

    // Whether scripts and effects may read and change the vertices.
    bool IsReadable() const { return readable; }
    void MakeUnreadable() { readable = false; }

private:
    void TearDown() override { Clear(); }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Vector3> normals;
    uint64_t revision = 1;
    mutable uint64_t boundsRevision = 1;
    mutable Bounds bounds;
    bool readable = true;
};

}  // namespace veltrane::inline Engine

/*
 * Builds the shared quad, cube and sphere on first use. Each is made of grids: AddGrid asks a
 * surface function for the point at each uv, AddFace does so for a flat square, and Finish hands
 * the collected arrays to a mesh.
 */
#include "engine/content/graphics/builtin_asset.h"
#include "engine/content/graphics/mesh.h"

namespace veltrane::inline Engine {
namespace {

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
};

class ShapeBuilder {
public:
    // Seen from the front, u runs to the right and v upward.
    template <class Surface>
    ShapeBuilder& AddGrid(uint32_t columns, uint32_t rows, Surface pointAt) {
        // Both loops include the far edge, so there is one more line of vertices than of cells: 24
        // by 16 cells take 25 by 17, or 425, vertices.
        for (uint32_t row = 0; row <= rows; ++row) {
            for (uint32_t column = 0; column <= columns; ++column) {
                const Vector2 uv = Vector2(column, row) / Vector2(columns, rows);
                const SurfacePoint point = pointAt(uv);
                const auto here = static_cast<uint32_t>(vertices.size());
                // A row holds columns + 1 vertices. In a grid of one cell the triangles are 0, 2,
                // 3 and 3, 1, 0, clockwise from the front. Counting from `vertices.size()` lets
                // several grids share one mesh.
                const uint32_t above = here + columns + 1;
                vertices.push_back({point.position, Color32::White(), uv});
                normals.push_back(point.normal);
                if (row < rows && column < columns)
                    indices.insert(indices.end(), {here, above, above + 1, above + 1, here + 1, here});
            }
        }
        return *this;
    }

    // A unit square, `distance` from the origin along its normal.
    ShapeBuilder& AddFace(Vector3 normal, Vector3 up, float distance) {
        // Needs `up` to be a unit vector at right angles to the normal. For the quad, normal -z
        // and up +y give right = +x.
        const Vector3 right = glm::cross(normal, up);
        return AddGrid(1, 1, [=](Vector2 uv) {
            return SurfacePoint{normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal};
        });
    }

    Ref<Mesh> Finish(std::string name) const {
        Ref<Mesh> mesh = Make<Mesh>();
        mesh->SetName(std::move(name));
        mesh->SetGeometry(vertices, indices, normals);
        return mesh;
    }

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Vector3> normals;
};

// v runs from the bottom pole to the top one. The first and last columns meet at the same points
// but keep u = 0 and u = 1, so the texture does not run backwards across the last cell.
SurfacePoint OnSphere(Vector2 uv) {
    const float longitude = 2 * pi * uv.x;
    const float ring = std::sin(pi * uv.y);
    const Vector3 normal(ring * std::cos(longitude), -std::cos(pi * uv.y), ring * std::sin(longitude));
    return {normal / 2.0f, normal};
}

}  // namespace

Mesh& Mesh::Quad() {
    return BuiltinAsset([] { return ShapeBuilder().AddFace({0, 0, -1}, {0, 1, 0}, 0).Finish("Quad"); });
}

Mesh& Mesh::Cube() {
    return BuiltinAsset([] {
        ShapeBuilder cube;
        for (const float side : {-1.0f, 1.0f}) {
            cube.AddFace({side, 0, 0}, {0, 1, 0}, 0.5f);
            // These faces point along y, so their `up` has to be another axis. Every face has its
            // own 4 vertices, 24 in all, because a corner needs three different normals.
            cube.AddFace({0, side, 0}, {0, 0, side}, 0.5f);
            cube.AddFace({0, 0, side}, {0, 1, 0}, 0.5f);
        }
        return cube.Finish("Cube");
    });
}

Mesh& Mesh::Sphere() {
    return BuiltinAsset([] { return ShapeBuilder().AddGrid(24, 16, OnSphere).Finish("Sphere"); });
}

}  // namespace veltrane::inline Engine

/*
 * Stores triangle geometry and lets scripts read and replace it as whole arrays. SetGeometry
 * checks that the arrays fit together before it stores them, and the script setters for triangles
 * and for a new number of vertices go through it. Changes to the geometry raise the revision, by
 * which GetBounds knows whether its stored box still holds.
 */
#include "engine/content/graphics/mesh.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

Mesh& Readable(Mesh& mesh) {
    if (!mesh.IsReadable()) throw Error("the mesh '" + mesh.GetName() + "' is not readable");
    return mesh;
}

// Returns a copy, so a script that changes the array must assign it back to change the mesh.
template <class T, T Vertex::*channel>
std::vector<T> GetChannel(Mesh& self) {
    std::vector<T> values;
    for (const Vertex& vertex : Readable(self).GetVertices()) values.push_back(vertex.*channel);
    return values;
}

template <class T, T Vertex::*channel>
void SetChannel(Mesh& self, const std::vector<T>& values) {
    // Checked before EditVertices, so a wrong count changes neither the vertices nor the revision.
    if (values.size() != Readable(self).GetVertices().size())
        throw Error("there must be one value for each vertex");
    auto value = values.begin();
    for (Vertex& vertex : self.EditVertices()) vertex.*channel = *value++;
}

// Another number of positions starts the mesh afresh.
void SetPositions(Mesh& self, const std::vector<Vector3>& positions) {
    // Old triangles might name vertices that are gone, so they are dropped, and colours, uv and
    // normals with them. A script therefore sets the vertices before the triangles. With the same
    // count, all of these are kept.
    if (positions.size() != Readable(self).GetVertices().size())
        self.SetGeometry(std::vector<Vertex>(positions.size()), {});
    SetChannel<Vector3, &Vertex::position>(self, positions);
}

std::vector<uint32_t> GetTriangles(Mesh& self) {
    const auto indices = Readable(self).GetIndices();
    return {indices.begin(), indices.end()};
}

void SetTriangles(Mesh& self, const std::vector<uint32_t>& indices) {
    // Hands the mesh its own vertices and normals again, just to have the new indices checked;
    // Assign copes with the overlap.
    Readable(self).SetGeometry(self.GetVertices(), indices, self.GetNormals());
}

template <class T>
void Assign(std::vector<T>& target, std::span<const T> values) {
    // A vector must not be assigned from its own elements. Here the values are already in place,
    // so setting the size is enough. A view of the target must start at its first element to be
    // recognised.
    if (values.data() == target.data()) {
        target.resize(values.size());
    } else {
        target.assign(values.begin(), values.end());
    }
}

}  // namespace

void Mesh::Describe(Class<Mesh>& type) {
    type.Base<EngineObject>();
    type.Constructor<>();
    type.Property<&GetChannel<Vector3, &Vertex::position>, &SetPositions>("vertices");
    type.Property<&GetChannel<Color32, &Vertex::color>, &SetChannel<Color32, &Vertex::color>>("colors32");
    type.Property<&GetChannel<Vector2, &Vertex::uv>, &SetChannel<Vector2, &Vertex::uv>>("uv");
    type.Property<&GetTriangles, &SetTriangles>("triangles");
    type.Property<&Mesh::GetVertexCount>("vertexCount");
    type.Property<&Mesh::GetBounds>("bounds");
    type.Property<&Mesh::IsReadable>("isReadable");
    type.Method<&Mesh::Clear>("Clear");
    type.Method<&Mesh::RecalculateNormals>("RecalculateNormals");
}

Ref<Mesh> Mesh::Clone() const {
    Ref<Mesh> copy = Make<Mesh>();
    copy->SetName(GetName());
    copy->SetGeometry(vertices, indices, normals);
    copy->readable = readable;
    return copy;
}

void Mesh::SetGeometry(std::span<const Vertex> newVertices, std::span<const uint32_t> newIndices,
                       std::span<const Vector3> newNormals) {
    // All checks come before the first assignment, so a throw leaves the mesh as it was. With 4
    // vertices the highest index allowed is 3.
    if (newIndices.size() % 3 != 0) throw Error("a triangle takes three indices");
    if (!newIndices.empty() && std::ranges::max(newIndices) >= newVertices.size())
        throw Error("a triangle names a vertex that the mesh does not have");
    if (!newNormals.empty() && newNormals.size() != newVertices.size())
        throw Error("there must be one normal for each vertex");
    Assign(vertices, newVertices);
    Assign(indices, newIndices);
    Assign(normals, newNormals);
    ++revision;
}

std::span<Vertex> Mesh::EditVertices() {
    // Raised when the span is handed out, not when it is written. A write after the next GetBounds
    // would leave the stored box out of date.
    ++revision;
    return vertices;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), {});
    for (size_t first = 0; first < indices.size(); first += 3) {
        const auto corner = [&](size_t index) { return vertices[indices[first + index]].position; };
        // The cross product is as long as twice the triangle's area, so large triangles count for
        // more: legs of 2 and 3 at a right angle give 6. Triangles that share a vertex blend into
        // a smooth normal; separate vertices at one place keep a hard edge.
        const Vector3 weighted = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        for (size_t index = 0; index < 3; ++index) normals[indices[first + index]] += weighted;
    }
    for (Vector3& normal : normals) normal = Normalized(normal);
    ++revision;
}

Bounds Mesh::GetBounds() const {
    // Stores the current revision and compares the one before. Both start at 1, which suits the
    // empty mesh and its default bounds.
    if (std::exchange(boundsRevision, revision) == revision) return bounds;
    // Starts from a vertex, not from zero, or a mesh from x = 5 to 7 would get a box that reaches
    // back to the origin. An empty mesh gets a box of no size there.
    Vector3 min = vertices.empty() ? Vector3() : vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return bounds = Bounds::FromCorners(min, max);
}

}  // namespace veltrane::inline Engine

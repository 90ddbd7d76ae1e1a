/*
 * Holds geometry in one vertex array with separate buffers for vertices, normals and indices. The
 * constructor fixes the layout once, and Upload replaces the contents. A caller either uploads and
 * draws ranges itself, or passes a Mesh, whose revision decides whether it is sent again.
 */
#include "engine/platform/gl/gl_mesh.h"

#include <cstddef>

namespace veltrane::inline Engine {
namespace {

// As the vertex stage of every program declares them.
enum Location : GLuint { PositionInput, ColorInput, UvInput, NormalInput };

// With a buffer bound, OpenGL takes its pointer arguments as byte offsets into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

template <class T>
void Fill(GLenum target, GLuint buffer, std::span<const T> values) {
    glBindBuffer(target, buffer);
    glBufferData(target, values.size_bytes(), values.data(), GL_DYNAMIC_DRAW);
}

}  // namespace

GlMesh::GlMesh() {
    constexpr GLsizei stride = sizeof(Vertex);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glVertexAttribPointer(PositionInput, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(ColorInput, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
    glVertexAttribPointer(UvInput, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    for (const GLuint location : {PositionInput, ColorInput, UvInput}) glEnableVertexAttribArray(location);
    // An attribute pointer remembers the buffer bound at that moment, so this must come between
    // the two groups of pointers. Normals stay disabled until an Upload brings some.
    glBindBuffer(GL_ARRAY_BUFFER, normalBuffer);
    glVertexAttribPointer(NormalInput, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    // What has no normals is lit like a quad.
    glVertexAttrib3f(NormalInput, 0, 0, -1);
}

void GlMesh::Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                    std::span<const Vector3> normals) {
    // The index buffer's binding belongs to the vertex array, so the array must be bound before
    // the indices are filled.
    glBindVertexArray(array);
    Fill(GL_ARRAY_BUFFER, vertexBuffer, vertices);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices);
    if (normals.empty()) {
        // Otherwise the normals of an earlier upload would still be read.
        glDisableVertexAttribArray(NormalInput);
    } else {
        Fill(GL_ARRAY_BUFFER, normalBuffer, normals);
        glEnableVertexAttribArray(NormalInput);
    }
}

void GlMesh::Draw(DrawRange indices) const {
    glBindVertexArray(array);
    // The offset is in bytes: a first index of 6 gives 24.
    glDrawElements(GL_TRIANGLES, indices.count, GL_UNSIGNED_INT, Offset(indices.first * sizeof(uint32_t)));
}

void GlMesh::Draw(const Mesh& mesh) {
    // The exchange stores the new revision and compares the old one. As the stored value starts at
    // 0, a mesh must have another revision to be sent the first time.
    if (std::exchange(revision, mesh.GetRevision()) != mesh.GetRevision())
        Upload(mesh.GetVertices(), mesh.GetIndices(), mesh.GetNormals());
    Draw(DrawRange{0, static_cast<uint32_t>(mesh.GetIndices().size())});
}

}  // namespace veltrane::inline Engine

/*
 * Rebuilds the mesh with two quads for each one it had, stacked one above the other. Both use the
 * same two vertices along the split, so the colours meet there without a step. The vertices of a
 * quad must come in the order top left, top right, bottom right, bottom left.
 */
#include "ui/text/gradient.h"

#include "reflect/class.h"

namespace veltrane {
namespace {

Vertex Colored(Vertex vertex, Color32 color) {
    vertex.color = color;
    return vertex;
}

}  // namespace

void Gradient::Describe(Class<Gradient>& type) {
    type.Base<MeshEffect>();
    type.Field<&Gradient::topColor>("topColor", Authored);
    type.Field<&Gradient::bottomColor>("bottomColor", Authored);
    type.Field<&Gradient::position>("position", Authored);
    type.Field<&Gradient::smoothDegree>("smoothDegree", Authored);
}

void Gradient::ModifyMesh(MeshBuilder& mesh) {
    if (mesh.vertices.size() % 4 != 0) return;
    // The copy has to be made before Clear, which empties the source.
    vertexList = mesh.vertices;
    mesh.Clear();

    const Color32 middleColor = Color32::From(Lerp(topColor.ToColor(), bottomColor.ToColor(), smoothDegree));
    const auto split = [&](const Vertex& top, const Vertex& bottom) {
        // With a position of 0.25, a quad from y = 40 down to y = 0 is split at 30. The texture
        // coordinates are divided alike, so the picture is not distorted.
        return Vertex{Lerp(top.position, bottom.position, position), middleColor,
                      Lerp(top.uv, bottom.uv, position)};
    };
    for (size_t first = 0; first < vertexList.size(); first += 4) {
        const Vertex topLeft = Colored(vertexList[first], topColor);
        const Vertex topRight = Colored(vertexList[first + 1], topColor);
        const Vertex bottomRight = Colored(vertexList[first + 2], bottomColor);
        const Vertex bottomLeft = Colored(vertexList[first + 3], bottomColor);
        const Vertex left = split(topLeft, bottomLeft), right = split(topRight, bottomRight);
        mesh.AddQuad({topLeft, topRight, right, left});
        mesh.AddQuad({left, right, bottomRight, bottomLeft});
    }
}

}  // namespace veltrane

#pragma once

#include <vector>

#include "engine/canvas/graphic.h"

namespace veltrane {

// Splits each quad of a graphic in two and colours it from top to bottom, in place of its own colours. A
// mesh that is not made of quads is left alone.
class Gradient final : public MeshEffect {
public:
    static void Describe(Class<Gradient>& type);

    void ModifyMesh(MeshBuilder& mesh) override;

    Color32 topColor = Color32::White();
    Color32 bottomColor{0, 0, 0, 255};
    // Where a quad is split, as a fraction from its top.
    float position = 0.5f;
    // The colour at the split, from the top one (0) to the bottom one (1).
    float smoothDegree = 0.5f;

private:
    std::vector<Vertex> vertexList;
};

}  // namespace veltrane

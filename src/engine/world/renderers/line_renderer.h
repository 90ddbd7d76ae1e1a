#pragma once

#include "engine/world/renderers/quad_batch.h"
#include "engine/world/renderers/renderer.h"

namespace veltrane::inline Engine {

// Draws a ribbon through points, turned to face the camera. Width, colour and the texture's x run along
// its length.
class LineRenderer final : public Renderer {
public:
    static void Describe(Class<LineRenderer>& type);

    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // otherwise the positions are in the object's own space
    float startWidth = 1;       // in the world
    float endWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();

private:
    std::optional<Bounds> GetContentBounds() const override;
    void DrawContent(DrawList& list, const Camera& camera, DrawStyle style) override;

    Vector3 GetWorldPoint(size_t index) const;

    QuadBatch quads;
};

}  // namespace veltrane::inline Engine

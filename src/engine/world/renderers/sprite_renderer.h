#pragma once

#include "engine/content/graphics/sprite.h"
#include "engine/world/renderers/quad_batch.h"
#include "engine/world/renderers/renderer.h"

namespace veltrane::inline Engine {

// Draws a sprite in its object's xy plane, with the pivot at the origin.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Class<SpriteRenderer>& type);

    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

private:
    std::optional<Bounds> GetContentBounds() const override;
    void DrawContent(DrawList& list, const Camera& camera, DrawStyle style) override;

    Matrix4 GetSpriteToWorld() const;

    QuadBatch quads;
};

}  // namespace veltrane::inline Engine

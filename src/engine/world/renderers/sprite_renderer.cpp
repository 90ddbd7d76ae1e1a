/*
 * Draws a sprite as one textured quad that fills the sprite's own bounds. Flips go into the matrix
 * rather than the vertices, and bounds and drawing use the same matrix, so both are mirrored
 * together.
 */
#include "engine/world/renderers/sprite_renderer.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void SpriteRenderer::Describe(Class<SpriteRenderer>& type) {
    type.Base<Renderer>();
    type.Field<&SpriteRenderer::sprite>("sprite", Authored | Scripted);
    type.Field<&SpriteRenderer::color>("color", Authored | Scripted);
    type.Field<&SpriteRenderer::flipX>("flipX", Authored | Scripted);
    type.Field<&SpriteRenderer::flipY>("flipY", Authored | Scripted);
}

Matrix4 SpriteRenderer::GetSpriteToWorld() const {
    Matrix4 matrix = GetTransform().GetLocalToWorld();
    // Negating a column mirrors around the local origin: a point at x = 2 lands where x = -2 would
    // have been.
    if (flipX) matrix[0] = -matrix[0];
    if (flipY) matrix[1] = -matrix[1];
    return matrix;
}

std::optional<Bounds> SpriteRenderer::GetContentBounds() const {
    // Without bounds the renderer is not queued. DrawContent uses the sprite with no check of its
    // own.
    if (!sprite || !sprite->GetTexture()) return std::nullopt;
    return sprite->GetBounds().Transformed(GetSpriteToWorld());
}

void SpriteRenderer::DrawContent(DrawList& list, const Camera&, DrawStyle style) {
    const Bounds area = sprite->GetBounds();
    // The vertices stay white because the colour is applied as the tint.
    quads.Add(area.center, {area.extents.x, 0, 0}, {0, area.extents.y, 0}, Color32::White(),
              sprite->GetUvRect());
    style.model = GetSpriteToWorld();
    style.texture = sprite->GetTexture();
    style.tint = color;
    quads.Flush(list, style);
}

}  // namespace veltrane::inline Engine

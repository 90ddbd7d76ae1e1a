/*
 * Describes sprites to reflection and converts their pixel rectangle into texture coordinates and
 * into units. The constructors and the reflected setters share SetWholeTexture and
 * SetPixelsPerUnit.
 */
#include "engine/content/graphics/sprite.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Sprite::Describe(Class<Sprite>& type) {
    type.Base<EngineObject>();
    type.Constructor<Texture2D&>({"texture"});
    type.Constructor<Texture2D&, Rect, Vector2>({"texture", "rect", "pivot"});
    type.Constructor<Texture2D&, Rect, Vector2, float, Vector4>(
        {"texture", "rect", "pivot", "pixelsPerUnit", "border"});
    constexpr Access fixed = Authored | Scripted | ReadOnly;
    // SetWholeTexture overwrites `rect`, so a rectangle given together with a texture survives
    // only if it is applied after it.
    type.Property<&Sprite::GetTexture, &Sprite::SetWholeTexture>("texture", fixed);
    type.Field<&Sprite::rect>("rect", fixed);
    type.Field<&Sprite::pivot>("pivot", fixed);
    type.Property<&Sprite::GetPixelsPerUnit, &Sprite::SetPixelsPerUnit>("pixelsPerUnit", fixed);
    type.Field<&Sprite::border>("border", fixed);
    type.Property<&Sprite::GetBounds>("bounds");
}

Sprite::Sprite(Texture2D& texture) : Sprite(texture, Rect::FromCorners({}, texture.GetSize())) {
    SetName(texture.GetName());
}

Sprite::Sprite(Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture(texture), rect(rect), pivot(pivot), border(border) {
    SetPixelsPerUnit(pixelsPerUnit);
    // The length is infinite or NaN as soon as one component is, so a single test covers all four
    // edges.
    if (!IsFinite(rect.Max()) || !IsFinite(pivot) || !std::isfinite(glm::length(border)))
        throw Error("a sprite's measures must be finite");
}

void Sprite::SetWholeTexture(Texture2D& value) {
    texture = value;
    rect = Rect::FromCorners({}, value.GetSize());
}

void Sprite::SetPixelsPerUnit(float value) {
    // Negated so that NaN, which fails each comparison, is refused too. GetBounds divides by this
    // value.
    if (!(value > 0)) throw Error("a sprite needs a positive number of pixels per unit");
    pixelsPerUnit = value;
}

Rect Sprite::GetUvRect() const {
    const Vector2 size = texture->GetSize();
    return Rect::FromCorners(rect.Min() / size, rect.Max() / size);
}

Bounds Sprite::GetBounds() const {
    // 200 x 100 pixels at 100 per unit measure 2 x 1 units; with the pivot at (0, 0) the centre
    // lies at (1, 0.5).
    const Vector2 size = rect.Size() / pixelsPerUnit;
    return {Vector3((0.5f - pivot) * size, 0), Vector3(size / 2.0f, 0)};
}

}  // namespace veltrane::inline Engine

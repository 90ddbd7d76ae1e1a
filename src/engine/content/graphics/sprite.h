#pragma once

#include "base/geometry.h"
#include "engine/content/graphics/texture.h"

namespace veltrane::inline Engine {

// A part of a texture.
class Sprite final : public EngineObject {
public:
    static void Describe(Class<Sprite>& type);

    // Plain white, until its authored values are set.
    Sprite() : Sprite(Texture2D::White()) {}
    // The whole texture, under its name.
    explicit Sprite(Texture2D& texture);
    // Throws unless the numbers are finite and `pixelsPerUnit` is positive.
    Sprite(Texture2D& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           Vector4 border = {});

    // Null once the texture is destroyed.
    Texture2D* GetTexture() const { return texture.Get(); }
    // In pixels of the texture.
    Rect GetRect() const { return rect; }
    // From (0, 0) at the lower left corner of the rectangle to (1, 1).
    Vector2 GetPivot() const { return pivot; }
    float GetPixelsPerUnit() const { return pixelsPerUnit; }
    // The edges that slicing does not stretch, in pixels: left, bottom, right, top.
    Vector4 GetBorder() const { return border; }

    // The rectangle in texture coordinates.
    Rect GetUvRect() const;
    // In units, around the pivot.
    Bounds GetBounds() const;

private:
    void SetWholeTexture(Texture2D& value);
    void SetPixelsPerUnit(float value);

    Ref<Texture2D> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector4 border;
};

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/content/graphics/sprite.h"

namespace veltrane::inline Engine {

// Sliced keeps the sprite's border unstretched; Filled shows only a share of the picture.
enum class ImageType { Simple, Sliced, Filled };
void Describe(Enum<ImageType>& type);

enum class FillMethod { Horizontal, Vertical, Radial360 };
void Describe(Enum<FillMethod>& type);

// Shows a sprite, or without one a plain colour. A sprite of 100 pixels per unit takes one canvas unit for
// each of its pixels.
class Image : public MaskableGraphic, public LayoutSource {
public:
    static void Describe(Class<Image>& type);

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value);
    ImageType GetType() const { return type; }
    void SetType(ImageType value);
    // Not for a sliced image.
    bool IsPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { ChangeMesh(preserveAspect, value); }
    // For a sliced image.
    bool IsFillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { ChangeMesh(fillCenter, value); }

    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { ChangeMesh(fillMethod, value); }
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { ChangeMesh(fillAmount, Clamp01(value)); }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int32_t GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int32_t value) { ChangeMesh(fillOrigin, value); }
    bool IsFillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { ChangeMesh(fillClockwise, value); }

    void SetNativeSize();

    Texture* GetMainTexture() const override { return sprite ? sprite->GetTexture() : nullptr; }
    LayoutSizes GetLayoutSizes(Axis axis) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    float GetUnitsPerPixel() const;
    Vector2 GetNativeSize() const;
    Rect GetPictureRect() const;
    void AddSlices(MeshBuilder& mesh, const Rect& uv) const;
    void AddBar(MeshBuilder& mesh, const Rect& uv) const;
    void AddSector(MeshBuilder& mesh, const Rect& uv) const;

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
};

}  // namespace veltrane::inline Engine

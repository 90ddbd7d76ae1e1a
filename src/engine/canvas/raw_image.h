#pragma once

#include "engine/canvas/graphic.h"

namespace veltrane::inline Engine {

// Stretches a texture, or a part of one, over its rectangle.
class RawImage : public MaskableGraphic {
public:
    static void Describe(Class<RawImage>& type);

    Texture* GetTexture() const { return texture.Get(); }
    void SetTexture(Texture* value) { texture = value; }
    Rect GetUvRect() const { return uvRect; }
    void SetUvRect(Rect value) { ChangeMesh(uvRect, value); }
    // One unit for each texel shown.
    void SetNativeSize();

    Texture* GetMainTexture() const override { return GetTexture(); }

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    Ref<Texture> texture;
    Rect uvRect = MeshBuilder::wholeTexture;
};

}  // namespace veltrane::inline Engine

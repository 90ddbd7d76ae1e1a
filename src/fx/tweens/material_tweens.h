#pragma once

#include "fx/tweens/lum_tween_material_base.h"
#include "fx/tweens/tween_shapes.h"

namespace veltrane {

// Fades the main colour that the renderer's material had at the tween's creation.
class LumTweenMaterialAlpha final : public LumTweenMaterialBase, public TweenRange<float> {
public:
    static void Describe(Class<LumTweenMaterialAlpha>& type);

    LumTweenMaterialAlpha() { from = 1; }

private:
    void OnCreate() override;
    void LumUpdate(float eval) override { SetColor(defaultColor.WithAlpha(At(eval))); }

    Color defaultColor = Color::White();
};

class LumTweenMaterialColor final : public LumTweenMaterialBase, public TweenGradient {
public:
    static void Describe(Class<LumTweenMaterialColor>& type);

private:
    void LumUpdate(float eval) override { SetColor(At(eval)); }
};

class LumTweenMaterialFloat final : public LumTweenMaterialBase, public TweenRange<float> {
public:
    static void Describe(Class<LumTweenMaterialFloat>& type);

    LumTweenMaterialFloat() { to = 1; }

private:
    void LumUpdate(float eval) override { SetFloat(At(eval)); }
};

class LumTweenMaterialVector final : public LumTweenMaterialBase, public TweenRange<Vector4> {
public:
    static void Describe(Class<LumTweenMaterialVector>& type);

private:
    void LumUpdate(float eval) override { SetVector(At(eval)); }
};

// Writes the main texture's tiling and offset, whatever `matName` was authored.
class TextureTween : public LumTweenMaterialBase {
private:
    void OnCreate() final;
};

// A flipbook over a sheet of tiles, row by row from the top left.
class LumUVAnimation final : public TextureTween {
public:
    static void Describe(Class<LumUVAnimation>& type);

    int32_t TilesX = 4;  // less than 1 counts as 1
    int32_t TilesY = 4;
    int32_t StartFrameOffset = 0;

private:
    void LumUpdate(float eval) override;
};

class LumUVScroll final : public TextureTween {
public:
    static void Describe(Class<LumUVScroll>& type);

    Vector2 speed{1, 0};  // texture widths per unit of value

private:
    void LumEnable() override;
    void LumUpdate(float eval) override { SetVector({tiling, speed * eval}); }

    Vector2 tiling{1};
};

}  // namespace veltrane

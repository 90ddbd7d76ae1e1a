/*
 * Computes what each material tween writes and leaves the writing to the base class. The texture
 * tweens pack tiling into the first two components and offset into the last two. Starting colours
 * and tilings are read from the shared material, which the tweens' own writes leave unchanged.
 */
#include "fx/tweens/material_tweens.h"

namespace veltrane {

void LumTweenMaterialAlpha::Describe(Class<LumTweenMaterialAlpha>& type) {
    type.Base<LumTweenMaterialBase>();
    DescribeValues(type, Authored);
}

void LumTweenMaterialAlpha::OnCreate() {
    // The base call finds the renderer that FindSharedMaterial needs. Without a material the
    // colour stays white.
    LumTweenMaterialBase::OnCreate();
    if (const Material* material = FindSharedMaterial()) defaultColor = material->GetMainColor();
}

void LumTweenMaterialColor::Describe(Class<LumTweenMaterialColor>& type) {
    type.Base<LumTweenMaterialBase>();
    DescribeValues(type);
}

void LumTweenMaterialFloat::Describe(Class<LumTweenMaterialFloat>& type) {
    type.Base<LumTweenMaterialBase>();
    DescribeValues(type);
}

void LumTweenMaterialVector::Describe(Class<LumTweenMaterialVector>& type) {
    type.Base<LumTweenMaterialBase>();
    DescribeValues(type);
}

void TextureTween::OnCreate() {
    // Set here because LumEnable later turns the name into an ID.
    matName = "_MainTex_ST";
    LumTweenMaterialBase::OnCreate();
}

void LumUVAnimation::Describe(Class<LumUVAnimation>& type) {
    type.Base<LumTweenMaterialBase>();
    type.Field<&LumUVAnimation::TilesX>("TilesX", Authored);
    type.Field<&LumUVAnimation::TilesY>("TilesY", Authored);
    type.Field<&LumUVAnimation::StartFrameOffset>("StartFrameOffset", Authored);
}

void LumUVAnimation::LumUpdate(float eval) {
    const int64_t columns = std::max(TilesX, 1), rows = std::max(TilesY, 1), total = columns * rows;
    const int64_t reached = FloorToInt(static_cast<float>(total) * eval);
    const bool cycles = style == LumTweenStyle::Loop || style == LumTweenStyle::Forever;
    // Cycling styles wrap past the last tile; the others hold it once the value reaches 1,
    // whatever the StartFrameOffset.
    const int64_t tile = cycles || reached < total ? (reached + StartFrameOffset) % total : total - 1;

    const Vector2 size = 1.0f / Vector2(columns, rows);
    // Texture height counts from the bottom, so the row is flipped. On a 4 by 4 sheet with no
    // start offset, a value of 0.35 gives tile 5, in the second column and second row, at offset
    // (0.25, 0.5).
    SetVector({size, size * Vector2(tile % columns, rows - 1 - tile / columns)});
}

void LumUVScroll::Describe(Class<LumUVScroll>& type) {
    type.Base<LumTweenMaterialBase>();
    type.Field<&LumUVScroll::speed>("speed", Authored);
}

void LumUVScroll::LumEnable() {
    // Without the base call the property ID would stay unset.
    LumTweenMaterialBase::LumEnable();
    if (const Material* material = FindSharedMaterial()) tiling = material->GetVector(Shader::mainTexStId);
}

}  // namespace veltrane

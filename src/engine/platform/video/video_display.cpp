/*
 * Draws a player's texture as one rectangle, correcting for the difference in shape between
 * picture and area. The late frame step notes the picture's size, and the mesh step works out from
 * it which part of the texture goes where.
 */
#include "engine/platform/video/video_display.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

Rect ScaledAboutCenter(const Rect& rect, Vector2 factors) {
    const Vector2 half = rect.Size() * factors / 2.0f;
    return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

}  // namespace

void Describe(Enum<VideoScaleMode>& type) { type.Names({"ScaleAndCrop", "ScaleToFit"}); }

void VideoDisplay::Describe(Class<VideoDisplay>& type) {
    type.Base<MaskableGraphic>();
    type.Field<&VideoDisplay::player>("player", Authored | Scripted);
    type.Property<&VideoDisplay::GetScaleMode, &VideoDisplay::SetScaleMode>("scaleMode", Authored | Scripted);
}

void VideoDisplay::OnLateFrame() {
    const Texture* picture = GetMainTexture();
    ChangeMesh(pictureSize, picture ? picture->GetSize() : Vector2());
}

void VideoDisplay::OnPopulateMesh(MeshBuilder& mesh) {
    Rect area = GetRectTransform().GetRect(), shown = MeshBuilder::wholeTexture;
    if (pictureSize == Vector2() || area.width <= 0 || area.height <= 0) return;

    // For a 100 by 100 picture in a 200 by 100 area the stretch is (2, 1). Cropping divides it by
    // 2 and shows the middle half of the picture's height; fitting yields (0.5, 1) and narrows the
    // area to its middle 100.
    const Vector2 stretch = area.Size() / pictureSize;
    if (scaleMode == VideoScaleMode::ScaleAndCrop) {
        shown = ScaledAboutCenter(shown, stretch / std::max(stretch.x, stretch.y));
    } else {
        area = ScaledAboutCenter(area, std::min(stretch.x, stretch.y) / stretch);
    }
    mesh.AddRect(area, shown, Color32::From(GetColor()));
}

}  // namespace veltrane::inline Engine

/*
 * Draws a texture as a single quad in the graphic's colour.
 */
#include "engine/canvas/raw_image.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void RawImage::Describe(Class<RawImage>& type) {
    type.Base<MaskableGraphic>();
    type.Property<&RawImage::GetTexture, &RawImage::SetTexture>("texture", Authored | Scripted);
    type.Property<&RawImage::GetUvRect, &RawImage::SetUvRect>("uvRect", Authored | Scripted);
    type.Method<&RawImage::SetNativeSize>("SetNativeSize");
}

void RawImage::SetNativeSize() {
    // A negative uv size mirrors the picture but must not give a negative size: a 200 by 100
    // texture with uv size -0.5 by 1 becomes 100 by 100.
    if (texture) GetRectTransform().SetFixedSize(glm::round(texture->GetSize() * glm::abs(uvRect.Size())));
}

void RawImage::OnPopulateMesh(MeshBuilder& mesh) {
    mesh.AddRect(GetRectTransform().GetRect(), uvRect, Color32::From(GetColor()));
}

}  // namespace veltrane::inline Engine

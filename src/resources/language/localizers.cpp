/*
 * Supplies the widget-specific steps of GenericLocalizer for sprites and textures. On enabling,
 * EnsureAll finds the widget and fills the map, then UpdateRender picks an asset and hands it to
 * ApplyRender.
 */
#include "resources/language/localizers.h"

#include "reflect/class.h"

namespace veltrane::I18N {

void SpritePair::Describe(Class<SpritePair>& type) {
    type.Field<&SpritePair::GameLang>("GameLang", Authored | Scripted);
    type.Field<&SpritePair::Asset>("Asset", Authored | Scripted);
}

void ImageLocalizer::Describe(Class<ImageLocalizer>& type) {
    type.Base<Component>();
    type.Field<&ImageLocalizer::Assets>("Assets", Authored | Scripted);
    type.Field<&ImageLocalizer::Img>("Img", Authored);
    type.Field<&ImageLocalizer::supportCustomLocalize>("supportCustomLocalize");
    type.Field<&ImageLocalizer::onCustomLocalize>("onCustomLocalize", {"image"});
    type.Method<&ImageLocalizer::UpdateRender>("UpdateRender");
}

void ImageLocalizer::OnCreate() {
    if (!onCustomLocalize) return;
    SetEnabled(false);
    // Looks the image up itself, since `Img` is set only in EnsureAll.
    onCustomLocalize(GetComponent<Image>());
}

void ImageLocalizer::UpdateRender() {
    // Tested at each call, so a callback set later also stops localizers that already exist.
    if (!onCustomLocalize) GenericLocalizer::UpdateRender();
}

void ImageLocalizer::EnsureAll() {
    Img = GetComponent<Image>();
    // Of several pairs for one language the last wins.
    AddToMap(Assets);
}

void ImageLocalizer::ApplyRender(Sprite* sprite) {
    if (!Img) return;
    Img->SetSprite(sprite);
    // An image that preserves its aspect keeps its size; any other takes the sprite's.
    if (!Img->IsPreserveAspect()) Img->SetNativeSize();
}

void Texture2DPair::Describe(Class<Texture2DPair>& type) {
    type.Field<&Texture2DPair::GameLang>("GameLang", Authored);
    type.Field<&Texture2DPair::Asset>("Asset", Authored);
}

void RawImageLocalizer::Describe(Class<RawImageLocalizer>& type) {
    type.Base<Component>();
    type.Field<&RawImageLocalizer::Assets>("Assets", Authored);
    type.Field<&RawImageLocalizer::Img>("Img", Authored);
}

void RawImageLocalizer::EnsureAll() {
    Img = GetComponent<RawImage>();
    AddToMap(Assets);
}

void RawImageLocalizer::ApplyRender(Texture2D* texture) {
    if (!Img) return;
    Img->SetTexture(texture);
    // Unlike ImageLocalizer, this resizes the widget for every texture.
    Img->SetNativeSize();
}

}  // namespace veltrane::I18N

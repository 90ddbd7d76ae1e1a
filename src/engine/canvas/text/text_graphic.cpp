/*
 * Lays out a string and turns it into glyph quads, redoing the work only when something it depends
 * on has changed. GetPreferredWidth and GetLayout share one `layout`, and `laidWith` records the
 * settings it was last made with. OnPopulateMesh notes the font, atlas revision and scale behind
 * the mesh, which IsMeshOutdated and OnParentChanged compare with the present ones.
 */
#include "engine/canvas/text/text_graphic.h"

#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void TextGraphic::Describe(Class<TextGraphic>& type) {
    using T = TextGraphic;
    constexpr Access both = Authored | Scripted;
    type.Base<MaskableGraphic>();
    type.Property<&T::GetText, &T::SetText>("text", both);
    type.Property<&T::GetFont, &T::SetFont>("font", both);
    type.Property<&T::GetFontSize, &T::SetFontSize>("fontSize", both);
    type.Property<&T::GetFontStyle, &T::SetFontStyle>("fontStyle", both);
    type.Property<&T::GetAlignment, &T::SetAlignment>("alignment", both);
    type.Property<&T::GetHorizontalOverflow, &T::SetHorizontalOverflow>("horizontalOverflow", both);
    type.Property<&T::GetVerticalOverflow, &T::SetVerticalOverflow>("verticalOverflow", both);
    type.Property<&T::GetLineSpacing, &T::SetLineSpacing>("lineSpacing", both);
    type.Property<&T::IsRichText, &T::SetRichText>("supportRichText", both);
    type.Property<&T::GetPreferredWidth>("preferredWidth");
    type.Property<&T::GetPreferredHeight>("preferredHeight");
}

void TextGraphic::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    // The layout reads only the UTF-16 copy, so it has to be renewed before anything is laid out
    // again.
    ToUtf16(text, utf16Text);
    SetAllDirty();
}

// Measures with wrapping off, so that the present width of the rectangle does not break the lines.
// This overwrites the shared layout, and `laidWith` must say so, or GetLayout would take the
// unwrapped lines for wrapped ones.
float TextGraphic::GetPreferredWidth() {
    if (!preferredWidth) {
        TextSettings unwrapped = GetSettings();
        unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
        layout.Lay(utf16Text, unwrapped);
        laidWith = unwrapped;
        preferredWidth = layout.GetSize().x;
    }
    return *preferredWidth;
}

const TextLayout& TextGraphic::GetLayout() {
    const TextSettings settings = GetSettings();
    // The exchange stores the new settings and compares the old ones. An empty `laidWith` differs
    // from any settings, so a reset forces a new layout.
    if (std::exchange(laidWith, settings) != settings) layout.Lay(utf16Text, settings);
    return layout;
}

Texture* TextGraphic::GetMainTexture() const { return meshFont ? &meshFont->GetTexture() : nullptr; }

LayoutSizes TextGraphic::GetLayoutSizes(Axis axis) {
    // With a minimum of 0, a layout group short of room may shrink the text below its preferred
    // size.
    return {.min = 0, .preferred = axis == Horizontal ? GetPreferredWidth() : GetPreferredHeight()};
}

void TextGraphic::SetAllDirty() {
    // The settings do not include the string, so without this reset a changed text with equal
    // settings would keep its old layout.
    laidWith.reset();
    preferredWidth.reset();
    MaskableGraphic::SetAllDirty();
}

GlyphForm TextGraphic::GetBaseForm() const {
    const Canvas* canvas = GetCanvas();
    const Font* shownFont = GetFont();
    // A font size of 0 means the font's own size, and stays 0 when there is no font. Without a
    // canvas the scale is 1.
    return {fontSize == 0 && shownFont ? shownFont->GetSize() : fontSize, fontStyle,
            canvas ? canvas->GetScaleFactor() : 1};
}

void TextGraphic::AddGlyphs(Font& shownFont, MeshBuilder& mesh) {
    // Called for its effect: the layout may be stale, or left unwrapped by GetPreferredWidth.
    GetLayout();
    layout.AddQuads(shownFont, mesh);
}

void TextGraphic::OnPopulateMesh(MeshBuilder& mesh) {
    // Stored even when null, so that GetMainTexture and IsMeshOutdated know that the mesh was
    // built without a font.
    meshFont = GetFont();
    if (!meshFont) return;
    // Taken first: if the atlas changes on the way, the glyphs before that are wrong.
    meshAtlasRevision = meshFont->GetAtlasRevision();
    meshPixelsPerUnit = GetBaseForm().pixelsPerUnit;
    AddGlyphs(*meshFont, mesh);
}

bool TextGraphic::IsMeshOutdated() const {
    // Without a font, only a mesh that still holds vertices is outdated; an empty one is already
    // right.
    return meshFont ? meshFont->GetAtlasRevision() != meshAtlasRevision : !GetMesh().vertices.empty();
}

void TextGraphic::OnParentChanged() {
    // A new parent may bring a canvas with another scale. At the same scale the glyphs still fit
    // and nothing is redone.
    if (GetBaseForm().pixelsPerUnit != meshPixelsPerUnit) SetAllDirty();
}

TextSettings TextGraphic::GetSettings() const {
    // The area is part of the settings, so a resized rectangle leads to a new layout at the next
    // GetLayout.
    return {.font = GetFont(),
            .form = GetBaseForm(),
            .color = Color32::From(GetColor()),
            .markup = supportRichText ? richMarkup : Markup::None,
            .area = GetRectTransform().GetRect(),
            .alignment = alignment,
            .horizontalOverflow = horizontalOverflow,
            .verticalOverflow = verticalOverflow,
            .lineSpacing = lineSpacing};
}

}  // namespace veltrane::inline Engine

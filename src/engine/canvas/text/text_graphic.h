#pragma once

#include <optional>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/text/text_layout.h"

namespace veltrane::inline Engine {

// What Text and TextMesh share. Glyphs are rasterised at the scale of the canvas.
class TextGraphic : public MaskableGraphic, public LayoutSource {
public:
    static void Describe(Class<TextGraphic>& type);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // The text as all indices count it.
    const std::u16string& GetUtf16Text() const { return utf16Text; }

    // The default font until one is set. Without a font nothing is drawn and the sizes are 0.
    Font* GetFont() const { return font ? font->Get() : Font::GetDefault(); }
    void SetFont(Font* value) { Change(font, std::optional<Ref<Font>>(value)); }
    // 0 means the font's own size.
    int32_t GetFontSize() const { return fontSize; }
    void SetFontSize(int32_t value) { Change(fontSize, std::clamp(value, 0, maxFontSize)); }
    FontStyle GetFontStyle() const { return fontStyle; }
    void SetFontStyle(FontStyle value) { Change(fontStyle, value); }
    TextAnchor GetAlignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { Change(alignment, value); }
    HorizontalWrapMode GetHorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value) { Change(horizontalOverflow, value); }
    VerticalWrapMode GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { Change(verticalOverflow, value); }
    float GetLineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { Change(lineSpacing, Clamp(value, 0, maxLineSpacing)); }
    bool IsRichText() const { return supportRichText; }
    void SetRichText(bool value) { Change(supportRichText, value); }

    // The width without wrapping, and the height at the present width.
    virtual float GetPreferredWidth();
    virtual float GetPreferredHeight() { return GetLayout().GetSize().y; }
    // Up to date, in the object's own space. It holds until the text, a setting or the rectangle changes.
    const TextLayout& GetLayout();

    Texture* GetMainTexture() const override;
    LayoutSizes GetLayoutSizes(Axis axis) override;
    void SetAllDirty() override;

protected:
    explicit TextGraphic(Markup richMarkup) : richMarkup(richMarkup) {}

    // The size and style of untagged characters, at the scale of the canvas.
    GlyphForm GetBaseForm() const;

    // For setters.
    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value) SetAllDirty();
    }

    virtual void AddGlyphs(Font& shownFont, MeshBuilder& mesh);

private:
    void OnPopulateMesh(MeshBuilder& mesh) final;
    bool IsMeshOutdated() const final;
    bool IsPixelAligned() const final { return true; }
    void OnCanvasScaleChanged() final { SetAllDirty(); }
    void OnParentChanged() final;

    TextSettings GetSettings() const;

    static constexpr float maxLineSpacing = 100;

    const Markup richMarkup;
    std::string text;
    std::u16string utf16Text;
    std::optional<Ref<Font>> font;
    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;

    TextLayout layout;
    std::optional<TextSettings> laidWith;  // none once the text has changed
    std::optional<float> preferredWidth;
    // What the mesh was built with.
    Handle<Font> meshFont;
    uint32_t meshAtlasRevision = 0;
    float meshPixelsPerUnit = 1;
};

}  // namespace veltrane::inline Engine

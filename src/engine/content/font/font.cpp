#include "engine/content/font/font.h"

#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/font/typeface.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr std::string_view defaultFontName = "defaultFont";
// Larger glyphs are rasterised at this size and stretched.
constexpr float maxPixelsPerEm = 256;
constexpr int32_t sizeStepsPerPixel = 4;

struct ChosenDefault {
    Ref<Font> font;
};

bool Has(FontStyle style, FontStyle bit) { return static_cast<int>(style) & static_cast<int>(bit); }

}  // namespace

void Describe(Enum<FontStyle>& type) { type.Names({"Normal", "Bold", "Italic", "BoldAndItalic"}); }

void Font::Describe(Class<Font>& type) {
    type.Base<EngineObject>();
    type.Property<&Font::GetSize>("fontSize");
    type.Property<&Font::GetAscent>("ascent");
    type.Property<&Font::GetLineHeight>("lineHeight");
}

Font::Font(std::string file) : typeface(std::make_unique<Typeface>(std::move(file))) {}

Font::~Font() = default;

Font* Font::GetDefault() {
    Ref<Font>& font = NeverDestroyed<ChosenDefault>().font;
    if (!font) font = BuiltinResources::Load<Font>(defaultFontName);
    return font.Get();
}

void Font::SetDefault(Font* font) { NeverDestroyed<ChosenDefault>().font = font; }

float Font::GetAscentPerEm() const { return typeface->GetAscentPerEm(); }

float Font::GetLineHeightPerEm() const { return typeface->GetLineHeightPerEm(); }

float Font::GetAdvance(char32_t character, const GlyphForm& form) {
    float perEm = LookUp(character).advancePerEm;
    if (perEm > 0 && Has(form.style, FontStyle::Bold)) perEm += Typeface::boldPerEm;
    return SnapToPixel(perEm * form.size, form.pixelsPerUnit);
}

Glyph Font::GetGlyph(char32_t character, const GlyphForm& form) {
    const float wanted = form.size * form.pixelsPerUnit, rasterised = Clamp(wanted, 1, maxPixelsPerEm);
    const int32_t steps = RoundToInt(rasterised * sizeStepsPerPixel);
    const bool bold = Has(form.style, FontStyle::Bold), italic = Has(form.style, FontStyle::Italic);
    const uint32_t glyphIndex = LookUp(character).glyphIndex;

    const uint64_t key = uint64_t{glyphIndex} << 32 | steps << 2 | italic << 1 | bold;
    const GlyphAtlas::Entry* entry = atlas.Find(key);
    if (!entry) {
        const float pixelsPerEm = static_cast<float>(steps) / sizeStepsPerPixel;
        entry = atlas.Add(key, typeface->Rasterise(glyphIndex, pixelsPerEm, bold, italic));
    }
    if (!entry) return {};

    const float unitsPerTexel = form.size / rasterised;
    const Vector2 atlasSize = atlas.GetTexture().GetSize();
    return {Rect::FromCorners(entry->box.Min() * unitsPerTexel, entry->box.Max() * unitsPerTexel),
            Rect::FromCorners(entry->texels.Min() / atlasSize, entry->texels.Max() / atlasSize)};
}

void Font::RequestCharacters(std::u16string_view text, const GlyphForm& form) {
    for (size_t position = 0; position < text.size() && !atlas.IsHalfFull();)
        GetGlyph(NextCodePoint(text, position), form);
}

const Font::Character& Font::LookUp(char32_t character) {
    const auto [entry, isNew] = characters.try_emplace(character);
    if (isNew) {
        const uint32_t glyphIndex = typeface->GetGlyphIndex(character);
        entry->second = {glyphIndex, typeface->GetAdvancePerEm(glyphIndex)};
    }
    return entry->second;
}

}  // namespace veltrane::inline Engine

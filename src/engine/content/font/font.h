#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/geometry.h"
#include "engine/content/font/glyph_atlas.h"
#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

class Typeface;

// Bold and Italic are bits.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
void Describe(Enum<FontStyle>& type);

inline constexpr int32_t maxFontSize = 500;

// The form in which glyphs are wanted. They are measured in units and rasterised in pixels.
struct GlyphForm {
    int32_t size = 14;  // units per em
    FontStyle style = FontStyle::Normal;
    float pixelsPerUnit = 1;

    bool operator==(const GlyphForm&) const = default;
};

inline float SnapToPixel(float units, float pixelsPerUnit) {
    return std::round(units * pixelsPerUnit) / pixelsPerUnit;
}

struct Glyph {
    Rect box;  // in units, from the pen on the baseline; of size zero when there is nothing to draw
    Rect uv;
};

// A scalable font. Glyphs are rasterised on demand into one texture; bold and italic are synthesised.
class Font final : public EngineObject {
public:
    static void Describe(Class<Font>& type);

    // Takes a TrueType or OpenType file, or a collection, whose first font it uses. Throws on anything else.
    explicit Font(std::string file);
    ~Font() override;

    // What a new text starts with: the built-in resource "defaultFont", unless another one was set. May be
    // null.
    static Font* GetDefault();
    static void SetDefault(Font* font);

    // The font's own size, and its whole-number metrics at that size.
    int32_t GetSize() const { return ownSize; }
    int32_t GetAscent() const { return RoundToInt(GetAscentPerEm() * ownSize); }
    int32_t GetLineHeight() const { return RoundToInt(GetLineHeightPerEm() * ownSize); }
    float GetAscentPerEm() const;
    float GetLineHeightPerEm() const;

    bool HasCharacter(char32_t character) { return LookUp(character).glyphIndex != 0; }
    // In units, and a whole number of pixels, which keeps the spacing even. Rasterises nothing.
    float GetAdvance(char32_t character, const GlyphForm& form);
    // A character that the font lacks gives its stand-in glyph. `uv` holds until the atlas revision changes.
    Glyph GetGlyph(char32_t character, const GlyphForm& form);
    // Rasterises ahead of need, but leaves half of the atlas to the glyphs that are drawn.
    void RequestCharacters(std::u16string_view text, const GlyphForm& form);

    Texture& GetTexture() { return atlas.GetTexture(); }
    // Changes when the glyphs handed out so far have moved or gone.
    uint32_t GetAtlasRevision() const { return atlas.GetRevision(); }

private:
    struct Character {
        uint32_t glyphIndex;
        float advancePerEm;
    };

    static constexpr int32_t ownSize = 16;

    const Character& LookUp(char32_t character);

    std::unique_ptr<Typeface> typeface;
    std::unordered_map<char32_t, Character> characters;
    GlyphAtlas atlas;
};

}  // namespace veltrane::inline Engine

#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/canvas/text/text_markup.h"

namespace veltrane::inline Engine {

class MeshBuilder;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
void Describe(Enum<TextAnchor>& type);
// The share of the spare room that goes to the left (x) and above (y): 0, 0.5 or 1.
Vector2 AlignmentShares(TextAnchor anchor);

enum class HorizontalWrapMode { Wrap, Overflow };
void Describe(Enum<HorizontalWrapMode>& type);

enum class VerticalWrapMode { Truncate, Overflow };
void Describe(Enum<VerticalWrapMode>& type);

// No mesh holds more glyphs than this, whatever a player types; the rest of the text is not drawn.
inline constexpr size_t maxDrawnGlyphs = 65536;
// By how much a line may seem too long and still fit, so that rounding never wraps a text that has been
// given its preferred width.
inline constexpr float fitTolerance = 0.01f;

struct TextSettings {
    Font* font = nullptr;
    GlyphForm form;
    Color32 color = Color32::White();
    Markup markup = Markup::None;
    Rect area;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;

    bool operator==(const TextSettings&) const = default;
};

// A text broken into lines and placed in an area. Lines break between words, and around ideographs unless
// that strands a punctuation mark. Indices count UTF-16 units of the text with its tags.
class TextLayout {
public:
    // Spaces and line feeds are characters too; tags are not.
    struct Character {
        uint32_t index;
        char32_t codePoint;
        GlyphForm form;
        Color32 color;
        int32_t link;
        float x;  // from the left end of its line
        float advance;
        bool hasQuad = false;  // set by AddQuads
    };

    struct Line {
        uint32_t startIndex, endIndex;
        uint32_t firstCharacter, characterCount;
        Rect box = {};  // without the spaces that hang over a wrapped end
        float baseline = 0;
    };

    // Without a font there are no lines; otherwise at least one. The text must outlive the links.
    void Lay(std::u16string_view text, const TextSettings& settings);
    // One quad for each character of the visible lines that has ink, in order.
    void AddQuads(Font& font, MeshBuilder& mesh);

    // Of all lines, also the truncated ones.
    Vector2 GetSize() const { return size; }
    std::span<const Line> GetLines() const { return lines; }
    // The first line always is.
    std::span<const Line> GetVisibleLines() const { return GetLines().first(visibleLineCount); }
    std::span<const Character> GetCharacters(const Line& line) const {
        return std::span(characters).subspan(line.firstCharacter, line.characterCount);
    }

    // The number of the line that shows the character at `index`.
    size_t GetLineOf(size_t index) const;
    // Where a caret before the character at `index` stands: as high as the line, and of width zero.
    Rect GetCaret(size_t index) const;
    // The caret position nearest to a point.
    size_t GetIndexNear(Vector2 point) const;

    const std::vector<std::u16string_view>& GetLinks() const { return reader.GetLinks(); }
    // An index into the links.
    std::optional<size_t> FindLinkAt(Vector2 point) const;

private:
    void Measure(std::u16string_view text, const TextSettings& settings);
    size_t FindLineEnd(size_t first, float width) const;
    void AddLine(size_t first, size_t end, size_t textLength, const TextSettings& settings);
    void Align(const TextSettings& settings);

    MarkupReader reader;
    std::vector<Character> characters;
    std::vector<Line> lines;
    size_t visibleLineCount = 0;
    Vector2 size;
};

}  // namespace veltrane::inline Engine

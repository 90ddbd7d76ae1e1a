#include "engine/canvas/text/text_layout.h"

#include "base/text.h"
#include "engine/canvas/mesh_builder.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr int spacesPerTab = 4;
constexpr std::u32string_view closingMarks = U"!%),.:;?]}’”…、。〉》」』】〕！％），．：；？］｝～";
constexpr std::u32string_view openingMarks = U"([{‘“〈《「『【〔（［｛";

bool IsSpace(char32_t character) { return character == U' ' || character == U'\t' || character == U'\u3000'; }

// Control characters, joiners, direction marks and variation selectors.
bool IsInvisible(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0) || character == 0xFEFF ||
           (character >= 0x200B && character <= 0x200F) || (character >= 0xFE00 && character <= 0xFE0F);
}

// Of the scripts that put no spaces between their words.
bool IsIdeographic(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || character >= 0x1F000;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    return (before == U'-' || IsIdeographic(before) || IsIdeographic(after)) &&
           closingMarks.find(after) == closingMarks.npos && openingMarks.find(before) == openingMarks.npos;
}

float AdvanceOf(Font& font, char32_t character, const GlyphForm& form) {
    if (character == U'\t') return spacesPerTab * font.GetAdvance(U' ', form);
    return IsInvisible(character) ? 0 : font.GetAdvance(character, form);
}

}  // namespace

void Describe(Enum<TextAnchor>& type) {
    type.Names({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                "LowerLeft", "LowerCenter", "LowerRight"});
}
void Describe(Enum<HorizontalWrapMode>& type) { type.Names({"Wrap", "Overflow"}); }
void Describe(Enum<VerticalWrapMode>& type) { type.Names({"Truncate", "Overflow"}); }

Vector2 AlignmentShares(TextAnchor anchor) {
    const int number = std::clamp(static_cast<int>(anchor), 0, 8);
    return Vector2(number % 3, number / 3) * 0.5f;
}

void TextLayout::Lay(std::u16string_view text, const TextSettings& settings) {
    reader.Start(text, settings.markup, settings.form, settings.color);
    characters.clear();
    lines.clear();
    visibleLineCount = 0;
    size = {};
    if (!settings.font) return;

    Measure(text, settings);
    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    for (size_t first = 0; first < characters.size();) {
        const size_t end = FindLineEnd(first, wraps ? settings.area.width + fitTolerance : infinity);
        AddLine(first, end, text.size(), settings);
        first = end;
    }
    if (characters.empty() || characters.back().codePoint == U'\n')
        AddLine(characters.size(), characters.size(), text.size(), settings);
    Align(settings);
}

void TextLayout::Measure(std::u16string_view text, const TextSettings& settings) {
    for (size_t position = 0; position < text.size();) {
        if (reader.ReadTag(position)) continue;
        const auto index = static_cast<uint32_t>(position);
        const char32_t codePoint = NextCodePoint(text, position);
        const GlyphForm form = reader.GetForm();
        characters.push_back({index, codePoint, form, reader.GetColor(), reader.GetLink(), 0,
                              AdvanceOf(*settings.font, codePoint, form)});
    }
}

size_t TextLayout::FindLineEnd(size_t first, float width) const {
    float used = 0;
    for (size_t next = first; next < characters.size(); ++next) {
        const Character& character = characters[next];
        if (character.codePoint == U'\n') return next + 1;
        used += character.advance;
        if (used <= width || next == first || character.advance == 0 || IsSpace(character.codePoint))
            continue;

        for (size_t end = next; end > first; --end) {
            if (MayBreakBetween(characters[end - 1].codePoint, characters[end].codePoint)) return end;
        }
        return next;
    }
    return characters.size();
}

// Stacks the line below the others, from y = 0 downward.
void TextLayout::AddLine(size_t first, size_t end, size_t textLength, const TextSettings& settings) {
    const bool wrapped = end < characters.size() && characters[end - 1].codePoint != U'\n';
    int32_t largest = first == end ? settings.form.size : 0;
    float pen = 0, width = 0;
    for (Character& character : std::span(characters).subspan(first, end - first)) {
        character.x = pen;
        pen += character.advance;
        if (!wrapped || !IsSpace(character.codePoint)) width = pen;
        largest = std::max(largest, character.form.size);
    }

    const float height = settings.font->GetLineHeightPerEm() * largest;
    const Rect above = lines.empty() ? Rect{} : lines.back().box;
    const float top = above.Max().y - above.height * settings.lineSpacing;
    lines.push_back(
        {.startIndex = lines.empty() ? 0 : lines.back().endIndex,
         .endIndex = end < characters.size() ? characters[end].index : static_cast<uint32_t>(textLength),
         .firstCharacter = static_cast<uint32_t>(first),
         .characterCount = static_cast<uint32_t>(end - first),
         .box = {0, top - height, width, height},
         .baseline = top - settings.font->GetAscentPerEm() * largest});
    size = glm::max(size, Vector2(width, height - top));
}

void TextLayout::Align(const TextSettings& settings) {
    const Rect& area = settings.area;
    const bool truncates = settings.verticalOverflow == VerticalWrapMode::Truncate;
    const auto cut = std::find_if(lines.begin() + 1, lines.end(), [&](const Line& line) {
        return truncates && -line.box.y > area.height + fitTolerance;
    });
    visibleLineCount = cut - lines.begin();

    const Vector2 shares = AlignmentShares(settings.alignment);
    const float top = area.Max().y - (area.height + std::prev(cut)->box.y) * shares.y;
    const float pixelsPerUnit = settings.form.pixelsPerUnit;
    for (Line& line : lines) {
        line.box.x = SnapToPixel(area.x + (area.width - line.box.width) * shares.x, pixelsPerUnit);
        line.box.y += top;
        line.baseline = SnapToPixel(line.baseline + top, pixelsPerUnit);
    }
}

void TextLayout::AddQuads(Font& font, MeshBuilder& mesh) {
    size_t drawn = 0;
    for (const Line& line : GetVisibleLines()) {
        for (Character& character : std::span(characters).subspan(line.firstCharacter, line.characterCount)) {
            if (IsSpace(character.codePoint) || IsInvisible(character.codePoint)) continue;
            if (++drawn > maxDrawnGlyphs) return;
            Glyph glyph = font.GetGlyph(character.codePoint, character.form);
            character.hasQuad = glyph.box.width > 0;
            glyph.box.x += line.box.x + character.x;
            glyph.box.y += line.baseline;
            if (character.hasQuad) mesh.AddRect(glyph.box, glyph.uv, character.color);
        }
    }
}

size_t TextLayout::GetLineOf(size_t index) const {
    const auto after = std::ranges::upper_bound(lines, index, {}, &Line::startIndex);
    return after == lines.begin() ? 0 : after - lines.begin() - 1;
}

Rect TextLayout::GetCaret(size_t index) const {
    if (lines.empty()) return {};
    const Line& line = lines[GetLineOf(index)];
    float x = 0;
    for (const Character& character : GetCharacters(line)) {
        if (character.index < index) x = character.x + character.advance;
    }
    return {line.box.x + x, line.box.y, 0, line.box.height};
}

size_t TextLayout::GetIndexNear(Vector2 point) const {
    if (lines.empty()) return 0;
    const auto line = std::find_if(lines.begin(), lines.end() - 1,
                                   [&](const Line& candidate) { return point.y >= candidate.box.y; });
    const auto inLine = GetCharacters(*line);
    for (const Character& character : inLine) {
        if (point.x < line->box.x + character.x + character.advance / 2) return character.index;
    }
    // The index after a line's last character belongs to the next line.
    return line == lines.end() - 1 ? line->endIndex : inLine.back().index;
}

std::optional<size_t> TextLayout::FindLinkAt(Vector2 point) const {
    for (const Line& line : GetVisibleLines()) {
        if (!line.box.Contains(point)) continue;
        for (const Character& character : GetCharacters(line)) {
            if (point.x >= line.box.x + character.x + character.advance) continue;
            if (character.link == MarkupReader::noLink) break;
            return character.link;
        }
    }
    return std::nullopt;
}

}  // namespace veltrane::inline Engine

/*
 * Moves the finished quads of a text sideways, by a shift that grows with each character of a
 * line. The layout and the mesh are walked together, so the quads must still be in the layout's
 * order, four vertices each. Tags are matched only to learn how many characters of a line count
 * towards its width.
 */
#include "ui/text/character_spacing.h"

#include <fmt/format.h>
#include <re2/re2.h>

#include "base/text.h"
#include "engine/canvas/text.h"
#include "reflect/class.h"

namespace veltrane {

void CharacterSpacing::Describe(Class<CharacterSpacing>& type) {
    type.Base<MeshEffect>();
    type.Property<&CharacterSpacing::GetOffset, &CharacterSpacing::SetOffset>("m_Offset", Authored);
}

std::vector<std::string_view> CharacterSpacing::GetRegexMatchedTags(std::string_view text,
                                                                    size_t& lengthWithoutTags) {
    static const RE2 pattern(fmt::format("({})", REGEX_TAGS));
    std::vector<std::string_view> tags;
    lengthWithoutTags = Utf16Length(text);
    // The views point into `text`, which must outlive them. For "<b>Hi</b>" the length goes from 9
    // to 9 - 3 - 4 = 2.
    for (re2::StringPiece rest(text), tag; RE2::FindAndConsume(&rest, pattern, &tag);)
        lengthWithoutTags -= Utf16Length(tags.emplace_back(tag.data(), tag.size()));
    return tags;
}

// Tags and spaces have no quads; the layout says which characters do.
void CharacterSpacing::ModifyMesh(MeshBuilder& mesh) {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const TextLayout& layout = text->GetLayout();
    const float letterOffset = offset * text->GetFontSize() / 100;
    const float alignmentFactor = AlignmentShares(text->GetAlignment()).x;

    std::span<Vertex> remaining = mesh.vertices;
    for (const TextLayout::Line& line : layout.GetVisibleLines()) {
        const auto characters = layout.GetCharacters(line);
        if (characters.empty()) continue;
        size_t length = line.endIndex - line.startIndex;
        const auto source = std::u16string_view(text->GetUtf16Text()).substr(line.startIndex, length);
        // Only the length is wanted here; the returned views would refer to a temporary string.
        if (text->IsRichText()) GetRegexMatchedTags(ToUtf8(source), length);
        const bool trailing = characters.back().codePoint == U' ' || characters.back().codePoint == U'\n';

        // Centred, with 5 characters and a letterOffset of 2, the shifts are -4, -2, 0, 2 and 4. A
        // trailing space or line break is not counted. The float 1.0f keeps a length of 0 from
        // wrapping round.
        float shift = -alignmentFactor * letterOffset * (length - 1.0f - trailing);
        for (const TextLayout::Character& character : characters) {
            if (character.hasQuad) {
                if (remaining.size() < 4) return;
                for (Vertex& vertex : remaining.first(4)) vertex.position.x += shift;
                remaining = remaining.subspan(4);
            }
            // Characters without a quad widen the line too.
            shift += letterOffset;
        }
    }
}

}  // namespace veltrane

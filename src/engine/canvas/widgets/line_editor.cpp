/*
 * Edits one line held as UTF-16, taking typed input a code point at a time. Cutting, caret moves
 * and deletion find their place through Aligned or NextCodePoint, which keeps the two halves of a
 * surrogate pair together.
 */
#include "engine/canvas/widgets/line_editor.h"

#include "base/text.h"

namespace veltrane::inline Engine {

void LineEditor::SetText(std::string_view value) {
    text = ToUtf16(value);
    caret = text.size();
    SetLimit(limit);
}

void LineEditor::SetLimit(size_t value) {
    limit = value;
    // For "ab" and one emoji, four units, a limit of 3 falls inside the pair and cuts the text to
    // 2.
    if (limit > 0) text.resize(Aligned(limit));
    SetCaret(caret);
}

void LineEditor::SetCaret(size_t position) { caret = Aligned(position); }

void LineEditor::MoveLeft() {
    if (caret > 0) SetCaret(caret - 1);
}

void LineEditor::MoveRight() {
    if (caret < text.size()) NextCodePoint(text, caret);
}

void LineEditor::Type(std::u16string_view typed, const Validator& validate) {
    for (size_t end = 0; end < typed.size();) {
        const size_t start = end;
        const char32_t codePoint = NextCodePoint(typed, end);
        if (codePoint < U' ' || codePoint == 0x7F) continue;

        std::u16string accepted;
        for (char16_t unit : typed.substr(start, end - start)) {
            if (validate) unit = validate(ToUtf8(text), static_cast<int32_t>(caret + accepted.size()), unit);
            if (unit != 0) accepted += unit;
        }
        // A code point that does not fit whole ends the input, so what follows it is dropped too.
        if (limit > 0 && text.size() + accepted.size() > limit) return;
        // The round trip replaces a half that was parted from its pair.
        text.insert(caret, ToUtf16(ToUtf8(accepted)));
        caret += accepted.size();
    }
}

void LineEditor::EraseBefore() {
    const size_t end = caret;
    MoveLeft();
    text.erase(caret, end - caret);
}

void LineEditor::EraseAfter() {
    // At the end MoveRight would stay put, and EraseBefore would take the character before the
    // caret.
    if (caret == text.size()) return;
    MoveRight();
    EraseBefore();
}

size_t LineEditor::Aligned(size_t position) const {
    if (position >= text.size()) return text.size();
    return IsLowSurrogate(text[position]) ? position - 1 : position;
}

}  // namespace veltrane::inline Engine

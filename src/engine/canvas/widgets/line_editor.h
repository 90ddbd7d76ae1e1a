#pragma once

#include <string>
#include <string_view>

#include "base/callback.h"

namespace veltrane::inline Engine {

// One line of text with a caret. Positions count UTF-16 units and never fall inside a surrogate pair.
class LineEditor {
public:
    // Gets the text so far, the position and one typed unit; gives the unit to insert, or 0 for none.
    using Validator = Callback<char16_t(const std::string&, int32_t, char16_t)>;

    const std::u16string& GetText() const { return text; }
    // Cut to the limit, which is none when 0. Puts the caret at the end.
    void SetText(std::string_view value);
    size_t GetLimit() const { return limit; }
    void SetLimit(size_t value);

    size_t GetCaret() const { return caret; }
    void SetCaret(size_t position);
    void MoveLeft();
    void MoveRight();

    // Drops control characters, and whatever exceeds the limit.
    void Type(std::u16string_view typed, const Validator& validate);
    void EraseBefore();
    void EraseAfter();

private:
    // The position itself, or the one before it if it splits a pair.
    size_t Aligned(size_t position) const;

    std::u16string text;
    size_t caret = 0;
    size_t limit = 0;
};

}  // namespace veltrane::inline Engine

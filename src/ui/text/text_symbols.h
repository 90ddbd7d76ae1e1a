#pragma once

#include <string_view>
#include <vector>

#include "base/color.h"
#include "engine/content/font/font.h"

namespace veltrane {

inline constexpr std::u16string_view urlStart = u"<url=";
inline constexpr std::u16string_view urlEnd = u"</url>";

// The switches of UIText's markup. They do not nest: one "</b>" ends any number of "<b>".
struct MarkupFlags {
    // A single tag on a base of BoldAndItalic gives only its own style.
    FontStyle StyleOn(FontStyle base) const;

    bool ended = false;  // by "<end>": the rest of the text is shown as it stands
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// Reads the tag at the cursor, if there is one, and moves the cursor past it. The tags are <b>, <i>, <u>,
// <s>, <url=…> and <color=#rrggbb> or <color=#rrggbbaa>, each with its end tag, and <end>.
bool ParseSymbol(std::u16string_view text, size_t& cursor, Color graphicColor, std::vector<Color>& colorStack,
                 MarkupFlags& flags);

}  // namespace veltrane

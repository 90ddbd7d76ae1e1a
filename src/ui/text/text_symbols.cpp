/*
 * Consumes one markup tag at a time from UTF-16 text. ParseSymbol checks for a '<' at the cursor
 * and hands the rest to ApplyTag, which updates the flags or the color stack and returns the tag's
 * length, by which the cursor moves. Flags and stack belong to the caller and carry the state from
 * tag to tag, so each pass over a text must start with both reset.
 */
#include "ui/text/text_symbols.h"

namespace veltrane {
namespace {

constexpr std::u16string_view colorStart = u"<color=#";
constexpr std::u16string_view colorEnd = u"</color>";

struct Switch {
    std::u16string_view tag;
    bool MarkupFlags::*flag;
    bool value;
};

constexpr Switch switches[] = {
    {u"<b>", &MarkupFlags::bold, true},      {u"</b>", &MarkupFlags::bold, false},
    {u"<i>", &MarkupFlags::italic, true},    {u"</i>", &MarkupFlags::italic, false},
    {u"<u>", &MarkupFlags::underline, true}, {u"</u>", &MarkupFlags::underline, false},
    {u"<s>", &MarkupFlags::strike, true},    {u"</s>", &MarkupFlags::strike, false},
    {u"<end>", &MarkupFlags::ended, true},
};

// Anything else counts as F.
int HexValue(char16_t digit) {
    if (digit >= u'0' && digit <= u'9') return digit - u'0';
    if (digit >= u'A' && digit <= u'F') return digit - u'A' + 10;
    if (digit >= u'a' && digit <= u'f') return digit - u'a' + 10;
    return 15;
}

Color HexColor(std::u16string_view digits, float defaultAlpha) {
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    const auto channel = [&](size_t at) {
        return (HexValue(digits[at]) * 16 + HexValue(digits[at + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : defaultAlpha};
}

// The length of the tag that `rest` begins with, or 0.
size_t ApplyTag(std::u16string_view rest, Color graphicColor, std::vector<Color>& colorStack,
                MarkupFlags& flags) {
    for (const auto& [tag, flag, value] : switches) {
        if (!rest.starts_with(tag)) continue;
        flags.*flag = value;
        return tag.size();
    }
    if (rest.starts_with(urlEnd)) return urlEnd.size();
    // Without a '>' the link swallows the rest of the text: for "<url=ab" find gives npos, the
    // minimum is 6 and the length 7.
    if (rest.starts_with(urlStart) && rest.size() > urlStart.size())
        return std::min(rest.find(u'>'), rest.size() - 1) + 1;
    if (rest.starts_with(colorEnd)) {
        // A surplus end tag is still consumed, so it does not show as text.
        if (!colorStack.empty()) colorStack.pop_back();
        return colorEnd.size();
    }
    if (!rest.starts_with(colorStart)) return 0;
    for (const size_t digitCount : {6, 8}) {
        // Where the '>' has to stand: colorStart has 8 characters, so for "<color=#ff0000>" that
        // is 14, and the tag's length is 15.
        const size_t close = colorStart.size() + digitCount;
        if (close >= rest.size() || rest[close] != u'>') continue;
        colorStack.push_back(HexColor(rest.substr(colorStart.size(), digitCount), graphicColor.a));
        return close + 1;
    }
    return 0;
}

}  // namespace

FontStyle MarkupFlags::StyleOn(FontStyle base) const {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return base == FontStyle::Italic ? FontStyle::BoldAndItalic : FontStyle::Bold;
    if (italic) return base == FontStyle::Bold ? FontStyle::BoldAndItalic : FontStyle::Italic;
    return base;
}

bool ParseSymbol(std::u16string_view text, size_t& cursor, Color graphicColor, std::vector<Color>& colorStack,
                 MarkupFlags& flags) {
    if (cursor >= text.size() || text[cursor] != u'<') return false;
    const size_t length = ApplyTag(text.substr(cursor), graphicColor, colorStack, flags);
    cursor += length;
    return length > 0;
}

}  // namespace veltrane

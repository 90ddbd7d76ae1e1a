#include "engine/canvas/text/text_markup.h"

#include <charconv>

#include "base/text.h"

namespace veltrane::inline Engine {
namespace {

constexpr std::pair<std::string_view, uint32_t> namedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x00008b}, {"fuchsia", 0xff00ff},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

Color32 Unpack(uint32_t rgba) {
    const auto channel = [=](int shift) { return static_cast<uint8_t>(rgba >> shift); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color32> ParseHexColor(std::string digits) {
    if (digits.size() == 3 || digits.size() == 4) {
        for (size_t index = 0; index < digits.size(); index += 2) digits.insert(index, 1, digits[index]);
    }
    if (digits.size() == 6) digits += "ff";
    uint32_t rgba = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
    return Unpack(rgba);
}

std::u16string_view Unquoted(std::u16string_view value) {
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value[0] == u'"' || value[0] == u'\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

template <class T>
void PopAboveBase(std::vector<T>& stack) {
    if (stack.size() > 1) stack.pop_back();
}

}  // namespace

std::optional<Color32> ParseColor(std::u16string_view text) {
    const std::string spelled = ToLower(ToUtf8(text));
    if (spelled.starts_with('#')) return ParseHexColor(spelled.substr(1));
    for (const auto& [name, rgb] : namedColors) {
        if (name == spelled) return Unpack(rgb << 8 | 0xff);
    }
    return std::nullopt;
}

void MarkupReader::Start(std::u16string_view newText, Markup newMarkup, GlyphForm form, Color32 color) {
    text = newText;
    markup = newMarkup;
    baseForm = form;
    boldDepth = italicDepth = 0;
    sizes.assign(1, form.size);
    colors.assign(1, color);
    links.clear();
    link = noLink;
}

bool MarkupReader::ReadTag(size_t& position) {
    if (markup == Markup::None || text[position] != u'<') return false;
    // Stopping at the next "<" keeps a text full of them linear.
    const size_t end = text.find_first_of(u"<>", position + 1);
    if (end == text.npos || text[end] != u'>') return false;

    const std::u16string_view tag = text.substr(position + 1, end - position - 1);
    const size_t equals = tag.find(u'=');
    if (tag == u"b") {
        ++boldDepth;
    } else if (tag == u"i") {
        ++italicDepth;
    } else if (tag.starts_with(u'/')) {
        if (!Close(tag.substr(1))) return false;
    } else if (equals == tag.npos || !Open(tag.substr(0, equals), Unquoted(tag.substr(equals + 1)))) {
        return false;
    }
    position = end + 1;
    return true;
}

GlyphForm MarkupReader::GetForm() const {
    const int style = static_cast<int>(baseForm.style) | (boldDepth ? static_cast<int>(FontStyle::Bold) : 0) |
                      (italicDepth ? static_cast<int>(FontStyle::Italic) : 0);
    return {sizes.back(), static_cast<FontStyle>(style), baseForm.pixelsPerUnit};
}

// A value that makes no sense keeps the present one, so that the end tag still has its match.
bool MarkupReader::Open(std::u16string_view name, std::u16string_view value) {
    if (name == u"color") {
        std::optional<Color32> color = ParseColor(value);
        // A text that fades takes its coloured words with it.
        if (color) color->a = static_cast<uint8_t>(color->a * colors.front().a / 255);
        colors.push_back(color.value_or(colors.back()));
    } else if (name == u"size") {
        sizes.push_back(std::clamp(ParseInt32(ToUtf8(value)).value_or(sizes.back()), 1, maxFontSize));
    } else if (name == u"link" && markup == Markup::StylesAndLinks) {
        link = static_cast<int32_t>(links.size());
        links.push_back(value);
    } else {
        return name == u"material";
    }
    return true;
}

bool MarkupReader::Close(std::u16string_view name) {
    if (name == u"b") {
        boldDepth -= boldDepth > 0;
    } else if (name == u"i") {
        italicDepth -= italicDepth > 0;
    } else if (name == u"color") {
        PopAboveBase(colors);
    } else if (name == u"size") {
        PopAboveBase(sizes);
    } else if (name == u"link" && markup == Markup::StylesAndLinks) {
        link = noLink;
    } else {
        return name == u"material";
    }
    return true;
}

}  // namespace veltrane::inline Engine

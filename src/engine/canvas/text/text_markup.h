#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "engine/content/font/font.h"

namespace veltrane::inline Engine {

// Which tags a text may hold.
enum class Markup {
    None,
    Styles,          // <b>, <i>, <size=20>, <color=red>, <color=#ff0000>; <material=…> is read and ignored
    StylesAndLinks,  // also <link=id>
};

// A name such as "red", or "#" and 3, 4, 6 or 8 hex digits.
std::optional<Color32> ParseColor(std::u16string_view text);

// The style that the tags read so far call for. Tags nest; one left open lasts to the end, and an end tag
// without a start does nothing.
class MarkupReader {
public:
    static constexpr int32_t noLink = -1;

    // The text is not copied.
    void Start(std::u16string_view text, Markup markup, GlyphForm baseForm, Color32 baseColor);
    // Moves `position` past the tag that begins there, if one does.
    bool ReadTag(size_t& position);

    GlyphForm GetForm() const;
    Color32 GetColor() const { return colors.back(); }
    // An index into the links, or `noLink`.
    int32_t GetLink() const { return link; }
    const std::vector<std::u16string_view>& GetLinks() const { return links; }

private:
    bool Open(std::u16string_view name, std::u16string_view value);
    bool Close(std::u16string_view name);

    std::u16string_view text;
    Markup markup = Markup::None;
    GlyphForm baseForm;
    size_t boldDepth = 0, italicDepth = 0;
    // These two begin with the base value, which stays.
    std::vector<int32_t> sizes;
    std::vector<Color32> colors;
    std::vector<std::u16string_view> links;
    int32_t link = noLink;
};

}  // namespace veltrane::inline Engine

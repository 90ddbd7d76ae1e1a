#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/graphic.h"

namespace veltrane {

// Widens or narrows the spacing of the Text on its object, line by line and keeping its alignment. The lines
// break where they would without it. It must come before effects that add quads.
class CharacterSpacing final : public MeshEffect {
public:
    static void Describe(Class<CharacterSpacing>& type);

    static constexpr char REGEX_TAGS[] =
        "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";
    // The tags in a text, in order. The length counts UTF-16 units.
    static std::vector<std::string_view> GetRegexMatchedTags(std::string_view text,
                                                             size_t& lengthWithoutTags);

    // In hundredths of the font size.
    float GetOffset() const { return offset; }
    void SetOffset(float value) { Change(offset, std::isfinite(value) ? value : offset); }

    void ModifyMesh(MeshBuilder& mesh) override;

private:
    float offset = 0;
};

}  // namespace veltrane

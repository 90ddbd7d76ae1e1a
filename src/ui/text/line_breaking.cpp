// The characters that must not begin a line of a UIText.

#include <bitset>

#include "base/text.h"
#include "ui/text/ui_text.h"

namespace veltrane {
namespace {

// Brackets and quotes, the opening ones too, small kana, iteration marks, dashes, punctuation, currency and
// degree signs, the space and "#".
constexpr std::u16string_view defaultFollowingCharacters =
    u")]｝〕〉》」』】〙〗〟’”｠»ヽヾーァィゥェォッャュョヮヵヶぁぃぅ"
    u"ぇぉっゃゅょゎゕゖㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻‐゠–〜?!‼"
    u"⁇⁈⁉・、%,.:;。！？］）：；＝}¢°\"†‡℃〆％，．([｛〔〈"
    u"《「『【〘〖〝‘“｟«$—…‥〳〴〵\\［（{£¥\"々〇＄￥￦ #";

using CodeUnitSet = std::bitset<0x10000>;

CodeUnitSet SetOf(std::u16string_view units) {
    CodeUnitSet set;
    for (const char16_t unit : units) set[unit] = true;
    return set;
}

CodeUnitSet followingCharacters = SetOf(defaultFollowingCharacters);

}  // namespace

void UIText::UpdateLineBreakingFollowingCharacters(std::string_view characters) {
    followingCharacters = SetOf(ToUtf16(characters));
}

bool UIText::CheckLineBreakingFollowing(char16_t checkChar) { return followingCharacters[checkChar]; }

}  // namespace veltrane

/*
 * Checks conversion between UTF-8 and UTF-16, lower casing, number parsing and MD5, mostly with
 * damaged or borderline input.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include "base/md5.h"

namespace veltrane {
namespace {

TEST(Text, ConvertsBetweenEncodingsAndReplacesWhatIsIllFormed) {
    EXPECT_EQ(ToUtf16("a中😀"), u"a中😀");
    EXPECT_EQ(ToUtf8(u"a中😀"), "a中😀");
    // The first two characters take one unit each and the emoji a surrogate pair, which makes 4.
    EXPECT_EQ(Utf16Length("a中😀"), 4u);
    // The two halves of a pair are parted by a letter, so each is replaced on its own.
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'a', 0xDE00}), "\uFFFDa\uFFFD");

    const std::pair<const char*, const char*> damaged[] = {{"a\xE4\xB8", "a\uFFFD"},
                                                           {"\xE4z", "\uFFFDz"},
                                                           {"\x80\xFF", "\uFFFD\uFFFD"},
                                                           {"\xED\xA0\x80", "\uFFFD"}};
    for (auto [bytes, text] : damaged) EXPECT_EQ(SanitizeUtf8(bytes), text);
}

TEST(Text, LowerCasesBeyondAscii) { EXPECT_EQ(ToLower("UI/ÉcranЖ中.PNG"), "ui/écranж中.png"); }

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
    // Space around the number and one sign are accepted; 2147483648 is one more than fits.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {" +12\n", 12}, {"-2147483648", INT32_MIN}, {"2147483648", {}}, {"1.5", {}}, {"", {}}, {"+-1", {}}};
    for (auto [text, number] : cases) EXPECT_EQ(ParseInt32(text), number) << text;
}

TEST(Md5, MatchesTheReferenceDigest) { EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72"); }

}  // namespace
}  // namespace veltrane

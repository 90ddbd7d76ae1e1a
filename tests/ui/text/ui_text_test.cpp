/*
 * Checks how a text reads its markup, breaks and aligns lines, and draws glyphs and bars, against
 * numbers worked out from the font size. The quad helpers run a frame first, so that the mesh is
 * up to date; preferred sizes and line counts are read without one.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "rich_text_scene.h"
#include "support/frames.h"
#include "support/process_state.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

// Cases here and in the bindings' test replace the characters that must not begin a line; each case starts
// with the set the process started with.
const bool kept = BeforeEachCase([start = std::optional<std::string>()]() mutable {
    // Read at the first case, since other files' globals may not be ready while this constant is
    // initialised.
    if (!start) {
        std::u16string units;
        // The counter is wider than the units it covers; a char16_t would wrap at 0xffff and the
        // loop would not end.
        for (char32_t unit = 0; unit <= 0xffff; ++unit) {
            if (UIText::CheckLineBreakingFollowing(char16_t(unit))) units += char16_t(unit);
        }
        start = ToUtf8(units);
    }
    UIText::UpdateLineBreakingFollowingCharacters(*start);
});

std::string WithoutTags(std::string_view content) {
    const std::u16string text = ToUtf16(content);
    std::u16string shown;
    std::vector<Color> colors;
    MarkupFlags flags;
    for (size_t cursor = 0; cursor < text.size();) {
        if (!ParseSymbol(text, cursor, Color::White(), colors, flags)) shown += text[cursor++];
    }
    return ToUtf8(shown);
}

std::span<const Vertex> QuadOf(UIText& text, size_t quad) {
    RunFrames();
    EXPECT_LT(quad * 4, text.GetMesh().vertices.size());
    // The span looks into the mesh itself, so use it before the mesh is built again.
    return std::span(text.GetMesh().vertices).subspan(quad * 4, 4);
}

Rect BoxOf(UIText& text, size_t quad) {
    const auto corners = QuadOf(text, quad);
    return Rect::FromCorners(corners[0].position, corners[2].position);
}

// Where the pen stood for a quad that shows "中".
Vector2 PenOf(UIText& text, size_t quad) {
    return BoxOf(text, quad).Min() - text.GetFont()->GetGlyph(U'中', {text.GetFontSize()}).box.Min();
}

size_t QuadCount(UIText& text) {
    RunFrames();
    return text.GetMesh().vertices.size() / 4;
}

TEST(UITextMarkup, ReadsOnlyWholeTags) {
    // An unclosed link tag hides the rest once something follows its equals sign. A colour needs
    // six or eight characters after the hash; three are too few, but letters that are no hex
    // digits still pass.
    const std::pair<const char*, const char*> cases[] = {
        {"<b><i><u><s>a</b></i></u></s></color></url>", "a"},
        {"<url=x>a<color=#12345678>b<color=#zzzzzz>c", "abc"},
        {"a<url=never closed", "a"},
        {"a<url=", "a<url="},
        {"curl=x", "curl=x"},
        {"x/color>xcolor=#ff0000>", "x/color>xcolor=#ff0000>"},
        {"<x><B><color=red><color=#fff>", "<x><B><color=red><color=#fff>"},
        {"<color=#ff0000", "<color=#ff0000"},
        {"a<b", "a<b"},
    };
    for (const auto& [content, shown] : cases) EXPECT_EQ(WithoutTags(content), shown);
}

TEST(UITextMarkup, ATagCombinesWithOnlyTheOtherBaseStyle) {
    using enum FontStyle;
    // On a base with both styles, a single tag keeps its own style and drops the other.
    const std::tuple<FontStyle, bool, bool, FontStyle> cases[] = {
        {Normal, true, true, BoldAndItalic},  {Italic, true, false, BoldAndItalic},
        {Bold, false, true, BoldAndItalic},   {BoldAndItalic, true, false, Bold},
        {BoldAndItalic, false, true, Italic}, {Italic, false, false, Italic},
    };
    for (const auto& [base, bold, italic, style] : cases)
        EXPECT_EQ((MarkupFlags{.bold = bold, .italic = italic}.StyleOn(base)), style);
}

TEST(UIText, ColoursComeFromTheTopOfTheStack) {
    UIText& text = AddRichText("</color><color=#GG0000>a<color=#00fF0040>b</color>c</color>d");
    text.SetColor({0, 0, 1, 0.5f});
    // Six digits take the text's alpha of 0.5, which is 128; eight bring their own, 0x40 or 64. GG
    // is read as 255. After the last closing tag the text's own blue is back.
    const Color32 expected[] = {{255, 0, 0, 128}, {0, 255, 0, 64}, {255, 0, 0, 128}, {0, 0, 255, 128}};
    for (size_t quad = 0; quad < 4; ++quad) EXPECT_EQ(QuadOf(text, quad)[0].color, expected[quad]);
}

TEST(UIText, EndTagAndTheRichTextSwitchShowTagsAsTheyStand) {
    UIText& text = AddRichText("<b>a<end></b>");
    // The letter and the four characters of the closing tag; with rich text off it is 3 + 1 + 5 +
    // 4 = 13.
    EXPECT_EQ(QuadCount(text), 5u);
    text.SetRichText(false);
    EXPECT_EQ(QuadCount(text), 13u);
}

TEST(UIText, BreaksLinesBeforePunctuationWouldBeStranded) {
    // Five ideographs fill a line of 160. A stop that would begin the next line takes the glyph
    // before it along, leaving 4 * 32 = 128; with two such marks the break moves back to 96. In a
    // text of nothing but stops there is no better place, so the line stays full.
    const struct {
        const char* content;
        int32_t lines;
        float width;
    } cases[] = {
        {"", 1, 0},
        {"中中中中中", 1, 160},
        {"中中中中中中", 2, 160},
        {"中中中中中。", 2, 128},
        {"中中中中。」", 2, 96},
        {"。。。。。。", 2, 160},
        {"中\t中\n", 3, 32},
        {"中😀中", 1, 64},
    };
    UIText& text = AddRichText("");
    for (const auto& [content, lines, width] : cases) {
        text.SetText(content);
        EXPECT_EQ(text.GetRenderLines(), lines) << content;
        EXPECT_EQ(text.GetPreferredWidth(), width) << content;
        EXPECT_EQ(text.GetPreferredHeight(), 34 + 38 * (lines - 1)) << content;
    }

    text.SetText("中中中中中。");
    text.SetEnableLineBreaking(false);
    EXPECT_EQ(text.GetPreferredWidth(), 160);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.GetPreferredWidth(), 192);
}

TEST(UIText, ANewProhibitionSetCountsFromTheNextLayout) {
    UIText& text = AddRichText("中中中中中文");
    EXPECT_EQ(text.GetPreferredWidth(), 160);
    UIText::UpdateLineBreakingFollowingCharacters("文");
    EXPECT_EQ(text.GetPreferredWidth(), 160);
    // A finished layout keeps its breaks until the text is processed again. The set is replaced,
    // not extended, so the full stop drops out of it.
    text.ProcessText();
    EXPECT_EQ(text.GetPreferredWidth(), 128);
    EXPECT_FALSE(UIText::CheckLineBreakingFollowing(u'。'));
}

TEST(UIText, PreferredHeightFollowsANewWidthAtOnce) {
    UIText& text = AddRichText("中中中中");
    EXPECT_EQ(text.GetPreferredHeight(), 34);
    text.GetRectTransform().SetSizeOnAxis(0, 64);
    EXPECT_EQ(text.GetPreferredHeight(), 72);
}

TEST(UIText, AlignsTheLinesThatFit) {
    UIText& text = AddRichText("中\n中中\n中中中");
    // Three lines need 34 + 2 * 38 = 110, so in 100 the third is neither drawn nor counted, though
    // the preferred width of 96 still comes from it. Half the spacing makes 72, and the third
    // fits.
    text.GetRectTransform().SetSizeOnAxis(1, 100);
    const std::tuple<TextAnchor, Vector2, Vector2> cases[] = {
        {TextAnchor::UpperLeft, {0, -30}, {0, -68}},
        {TextAnchor::MiddleCenter, {64, -45}, {48, -83}},
        {TextAnchor::LowerRight, {128, -60}, {96, -98}},
    };
    for (const auto& [alignment, firstLine, secondLine] : cases) {
        text.SetAlignment(alignment);
        EXPECT_EQ(PenOf(text, 0), firstLine);
        EXPECT_EQ(PenOf(text, 1), secondLine);
    }
    EXPECT_EQ(QuadCount(text), 3u);
    EXPECT_EQ(text.GetRenderLines(), 2);
    EXPECT_EQ(text.GetPreferredWidth(), 96);

    text.SetLineSpacing(0.5f);
    EXPECT_EQ(text.GetRenderLines(), 3);
    EXPECT_EQ(text.GetPreferredHeight(), 34 + 2 * 19);
}

TEST(UIText, BarsJoinAcrossTheSpacingAndStrikeWins) {
    UIText& text = AddRichText("<color=#ff0000><u>中中<s>中");
    text.SetFontSize(24);
    text.SetCharacterSpacing(6);
    text.GetRectTransform().SetPivot({0, 0});
    text.GetRectTransform().SetOffsets({0, 0}, {160, 199.5f});
    ASSERT_EQ(PenOf(text, 0), Vector2(0, 177));
    // Glyphs and bars alternate. A bar is 24 + 6 wide except at the end, so neighbours meet; x =
    // 27 lies in the gap between two glyphs, where the joined bar shows. On the third glyph the
    // strike takes the underline's place.
    EXPECT_EQ(BoxOf(text, 1), (Rect{0, 177 - 4, 30, 2}));
    EXPECT_EQ(BoxOf(text, 3), (Rect{30, 177 - 4, 30, 2}));
    EXPECT_EQ(BoxOf(text, 5), (Rect{60, 177 + 8, 24, 2}));
    EXPECT_THAT(DrawScreen().At(27, 173), LooksLike({1, 0, 0}, 64));
}

TEST(UIText, AnyChatLineLaysOutSafely) {
    std::string nested;
    for (int depth = 0; depth < 20000; ++depth) nested += "<color=#ff0000><u>";
    UIText& text = AddRichText("");
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    // No glyph fits in a box of no size, yet at least one must be drawn.
    text.GetRectTransform().SetSize({0, 0});
    for (const std::string& content :
         {nested + "a", std::string("\xff\xed\xa0\x80z\xc3"), "a" + std::string(1000000, '!')}) {
        text.SetText(content);
        EXPECT_THAT(QuadCount(text), testing::AllOf(testing::Gt(0u), testing::Le(maxDrawnGlyphs)));
        EXPECT_TRUE(IsFinite(text.GetMesh().GetBounds().Size()));
    }

    text.SetFont(nullptr);
    EXPECT_EQ(QuadCount(text), 0u);
    EXPECT_THAT((std::vector<float>{text.GetPreferredWidth(), text.GetPreferredHeight()}), ElementsAre(0, 0));
    // Without a font there is no line at all, whereas an empty text counts one.
    EXPECT_EQ(text.GetRenderLines(), 0);
}

}  // namespace
}  // namespace veltrane::test

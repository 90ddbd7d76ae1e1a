/*
 * Checks text from layout to pixels: where lines break, which tags are read, where carets and
 * links lie, and what the mesh and the screen show. AddText puts a text on a new canvas, and Shown
 * and CountPixels turn a layout or a picture into something easy to compare. Layout questions are
 * answered at once, while tests that look at the mesh or the screen run frames first. With the
 * usual box, 100 wide, five ideographs fill a line.
 */
#include "engine/canvas/text.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/gui.h"
#include "engine/canvas/text_mesh.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

// At this size an ideograph is 20 units wide.
template <class T = Text>
T& AddText(std::string content, Rect place = {0, 0, 100, 200}) {
    T& text = AddElement<T>(MakeCanvas(), place);
    text.SetFontSize(20);
    text.SetText(std::move(content));
    return text;
}

// The visible lines without their tags, joined by "|".
std::string Shown(TextGraphic& text) {
    std::vector<std::string> lines;
    for (const auto& line : text.GetLayout().GetVisibleLines()) {
        std::u16string units;
        // A code point above 0xFFFF would be cut to its low 16 bits here, so the contents that are
        // compared must stay below that.
        for (const auto& character : text.GetLayout().GetCharacters(line))
            units += static_cast<char16_t>(character.codePoint);
        lines.push_back(ToUtf8(units));
    }
    return fmt::to_string(fmt::join(lines, "|"));
}

int CountPixels(const Picture& screen, Rect area, Color color) {
    int count = 0;
    const auto matcher = LooksLike(color, 60);
    // The upper edges are left out: {0, 170, 60, 30} covers columns 0 to 59 and rows 170 to 199.
    for (int y = ToInt(area.y); y < area.Max().y; ++y) {
        for (int x = ToInt(area.x); x < area.Max().x; ++x) count += matcher.Matches(screen.At(x, y));
    }
    return count;
}

TEST(Text, WrapsWordsAndIdeographsAndReadsTags) {
    // A space or newline stays at the end of its line, and a final newline opens an empty one. A
    // full stop may not begin a line, so it takes the fifth ideograph down with it, and an opening
    // bracket may not end one. A word moves down whole unless it is wider than the box, as the ten
    // zeros are. Closing tags out of order vanish, while unknown or unfinished tags remain as
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"hello big world", "hello big |world"},
        {"一二三四五六七", "一二三四五|六七"},
        {"一二三四五。六", "一二三四|五。六"},
        {"一二三四（五）", "一二三四|（五）"},
        {"一二三hello四", "一二三|hello四"},
        {"0000000000", "000000000|0"},
        {"a\n\nb\n", "a\n|\n|b\n|"},
        {"<b>a<i>b</b></i></b>c", "abc"},
        {"<size=50>一二三</size>", "一二|三"},
        {"1<2 <x>", "1<2 <x>"},
        {"<<b>a<b", "<a<b"},
        {"<link=a>", "<link=a>"},
    };
    Text& text = AddText("");
    for (const auto& [content, shown] : cases) {
        text.SetText(content);
        EXPECT_EQ(Shown(text), shown);
    }
    // The content stays the same here, so the change of the rich text setting alone has to bring
    // about a new layout.
    text.SetText("<b>a");
    text.SetRichText(false);
    EXPECT_EQ(Shown(text), "<b>a");
}

TEST(Text, ColourTagsNestAndFadeWithTheText) {
    Text& text =
        AddText("<color=grey>a<color=\"#f00\">b</color><color=nonsense>c</color></color><color=#00ff0080>d");
    // Half alpha multiplies the alpha of the tags: 255 becomes 128, and the 0x80 of the last tag
    // becomes 64. An unknown colour name keeps the grey around it, yet still uses up one closing
    // tag.
    text.SetColor(Color::White().WithAlpha(0.5f));
    RunFrames();
    std::vector<Color32> colors;
    // A glyph has four vertices, so a step of 4 reads one colour for each letter.
    for (size_t index = 0; index < text.GetMesh().vertices.size(); index += 4)
        colors.push_back(text.GetMesh().vertices[index].color);
    const Color32 grey{128, 128, 128, 128};
    EXPECT_THAT(colors, ElementsAre(grey, Color32{255, 0, 0, 128}, grey, Color32{0, 255, 0, 64}));
}

TEST(Text, AlignsAndTruncatesButPrefersRoomForAll) {
    // Eleven ideographs of 20 units want 220 in one line, or three lines of 5, 5 and 1 in this
    // box. Only two lines fit into the height of 60, but the preferred height still counts three.
    Text& text = AddText("一二三四五六七八九十百", {0, 0, 100, 60});
    text.SetAlignment(TextAnchor::LowerRight);
    const float lineHeight = text.GetFont()->GetLineHeightPerEm() * 20;
    EXPECT_EQ(text.GetPreferredWidth(), 220);
    EXPECT_FLOAT_EQ(text.GetPreferredHeight(), 3 * lineHeight);
    EXPECT_EQ(Shown(text), "一二三四五|六七八九十");

    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Line boxes are measured from the middle of the 100 by 60 rect. The single ideograph at the
    // lower right starts at 80 - 50 = 30, and its line ends at the bottom edge, -30.
    const Rect last = text.GetLayout().GetVisibleLines().back().box;
    EXPECT_EQ(last.x, 30);
    EXPECT_NEAR(last.y, -30, 0.001);

    text.GetRectTransform().SetSize({220, 60});
    EXPECT_FLOAT_EQ(text.GetPreferredHeight(), lineHeight);
}

TEST(Text, CaretPositionsAndPointsMapOntoEachOther) {
    const TextLayout& layout = AddText("一二三四五六\n\n七").GetLayout();
    // Index 9 is the place after the last character. Index 5 begins the second line, so its caret
    // has to lie there and not at the end of the first line for the way back to work.
    for (size_t index = 0; index <= 9; ++index)
        EXPECT_EQ(layout.GetIndexNear(layout.GetCaret(index).Center()), index);
    // Two ideographs take 40 units, counted from the left edge at -50. A point far to the right of
    // the second line gives 6, the place before its newline, and a point below everything gives
    // the end.
    EXPECT_EQ(layout.GetCaret(2).x, -10);
    EXPECT_EQ(layout.GetIndexNear({500, layout.GetCaret(5).Center().y}), 6u);
    EXPECT_EQ(layout.GetIndexNear({500, -500}), 9u);
}

TEST(Text, LooksTheSameBetweenPixelsAndAfterItsAtlasGrew) {
    Text& text = AddText("Hg中");
    RunFrames();
    const Picture before = DrawScreen();
    // Makes sure that there is something to see, since two empty pictures would also be equal.
    ASSERT_GT(CountPixels(before, {0, 170, 60, 30}, Color::White()), 50);

    std::u16string many;
    for (char16_t unit = u'一'; unit < u'一' + 600; ++unit) many += unit;
    // Six hundred different ideographs make the atlas grow. They lie left of the screen, so they
    // cannot change the picture themselves.
    AddText(ToUtf8(many), {-1000, 0, 900, 900});
    // The shift of 0.3 must be rounded away, and the glyphs must be looked up at their new places
    // in the larger atlas, or the exact comparison below fails.
    text.GetRectTransform().SetAnchoredPosition(text.GetRectTransform().GetAnchoredPosition() + 0.3f);
    RunFrames();
    EXPECT_GT(text.GetMainTexture()->GetWidth(), 256);
    EXPECT_TRUE(DrawScreen().pixels == before.pixels);
}

TEST(Text, HasOneTexelForEachPixelAtAnyCanvasScale) {
    Text& text = AddText("中");
    auto& scaler = text.GetCanvas()->GetGameObject().AddComponent<CanvasScaler>();
    scaler.SetUIScaleMode(UIScaleMode::ConstantPixelSize);
    for (const float scale : {1.0f, 1.42f, 3.0f}) {
        scaler.SetScaleFactor(scale);
        RunFrames();
        const auto& quad = text.GetMesh().vertices;
        // The left side is the width of the glyph in texels, the right side its width in screen
        // pixels. They agree at 1.42 only if the glyph is rasterised for the scaled size instead
        // of being stretched.
        EXPECT_NEAR((quad[1].uv.x - quad[0].uv.x) * text.GetMainTexture()->GetWidth(),
                    (quad[1].position.x - quad[0].position.x) * scale, 0.01);
    }
}

TEST(Text, AnyInputLaysOutSafely) {
    std::string nested;
    for (int depth = 0; depth < 20000; ++depth) nested += "<size=99999999><color=red>";
    Text& text = AddText("", {0, 0, 0, 0});
    // The box has no height, so truncation could leave no line to draw; with overflow there must
    // be at least one glyph.
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Tags nested 40000 deep with a huge size, bytes that are not valid UTF-8 around a plain z,
    // and a million characters that could each begin a tag. The result must stay finite and within
    // the limit on drawn glyphs.
    for (const std::string& content :
         {nested + "a", std::string("\xff\xed\xa0\x80z\xc3"), std::string(1000000, '<')}) {
        text.SetText(content);
        RunFrames();
        EXPECT_THAT(text.GetMesh().vertices.size(),
                    testing::AllOf(testing::Gt(0u), testing::Le(4 * maxDrawnGlyphs)));
        EXPECT_TRUE(IsFinite(text.GetMesh().GetBounds().Size()));
    }

    // Comes last, as nothing can be laid out once the font is gone: the text must then give up its
    // old mesh and want no height.
    text.GetFont()->DestroyNow();
    RunFrames();
    EXPECT_TRUE(text.GetMesh().vertices.empty());
    EXPECT_EQ(text.GetPreferredHeight(), 0);
}

TEST(TextMesh, FindsTheLinkUnderAPoint) {
    auto& text = AddText<TextMesh>("一<link=\"first\">二</link>三<link=second>四五六");
    // The second link is never closed, so it runs on to the end of the text and over the line
    // break: 四 and 五 end the first line and 六 stands alone on the second. Where there is no link,
    // the result of the search must still be accepted by GetLinkId and give an empty id.
    const std::pair<Vector2, const char*> cases[] = {
        {{10, 190}, ""},       {{30, 190}, "first"},  {{50, 190}, ""},
        {{70, 190}, "second"}, {{10, 165}, "second"}, {{30, 165}, ""},
    };
    for (const auto& [point, id] : cases)
        EXPECT_EQ(text.GetLinkId(text.FindIntersectingLink(point, nullptr)), id);
}

TEST(Gui, DrawsOverTheCanvasesFromTheTopLeft) {
    struct Overlay : Component {
        void OnGui(const GuiEvent&) override {
            // Window returns the area left for its content, so the label lies below the title.
            Gui::Label(Gui::Window({10, 10, 200, 100}, "Title"), "<color=red>Hello</color>",
                       {.fontSize = 30});
        }
    };
    UseTestFont();
    auto& camera = GameObject::Create("overlay").AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 1};
    camera.GetGameObject().AddComponent<Overlay>();
    RunFrames();

    const Picture screen = DrawScreen();
    // Gui counts from the top and the picture from the bottom: on a screen 960 high the window
    // covers rows 850 to 950. This point is inside it but clear of the text, where a third of the
    // blue background shows through.
    EXPECT_THAT(screen.At(200, 860), LooksLike({0, 0, 1 / 3.0f}));
    EXPECT_GT(CountPixels(screen, {10, 930, 200, 20}, Color::White()), 5);
    EXPECT_GT(CountPixels(screen, {10, 890, 100, 40}, {1, 0, 0}), 100);
}

}  // namespace
}  // namespace veltrane::test

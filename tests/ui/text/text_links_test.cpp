/*
 * Checks which link lies under a point and how hovers and clicks on it are reported. An optional
 * without a value means no link at all, while an empty string is a link whose name is empty; the
 * tests keep the two apart.
 */
#include "ui/text/text_links.h"

#include <gmock/gmock.h>

#include "engine/canvas/text_mesh.h"
#include "rich_text_scene.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using Link = std::optional<std::string>;

// The middle of an ideograph in the first line.
Vector2 Column(int number) { return {16 + 32 * number, 185}; }

TEST(UITextLinks, FindsTheLinkAroundTheGlyphUnderAPoint) {
    // A link that is not closed runs to the end of the text, but not into the empty space after
    // the last glyph. The point at 169 is just below the first line's pen at 170, so it misses the
    // glyph.
    const std::tuple<const char*, Vector2, Link> cases[] = {
        {"中<url=a>中</url>中", Column(0), std::nullopt},
        {"中<url=a>中</url>中", Column(1), "a"},
        {"中<url=a>中</url>中", Column(2), std::nullopt},
        {"<url=a>中</url><url=值>中中", Column(2), "值"},
        {"<url=>中", Column(0), ""},
        {"<url=a>中", Column(1), std::nullopt},
        {"<url=a>中", {16, 169}, std::nullopt},
        {"<end><url=中", {5, 185}, std::nullopt},
        {"", Column(0), std::nullopt},
    };
    UIText& text = AddRichText("");
    for (const auto& [content, point, link] : cases) {
        text.SetText(content);
        EXPECT_EQ(text.GetUrlAtPosition(point), link) << content;
    }

    text.SetText("<url=left>中</url><url=right>中");
    text.SetCharacterSpacing(10);
    // The first glyph ends at 32 and the second starts at 42, so the gap belongs to the glyph
    // before it.
    EXPECT_EQ(text.GetUrlAtPosition({41, 185}), "left");
}

TEST(UITextUrl, ReportsEachChangeOfHoverOnce) {
    UIText& text = AddRichText("<url=a>中中</url><url=b>中</url>中", MakeInteractiveCanvas());
    auto& url = text.GetGameObject().AddComponent<UITextUrl>();
    std::vector<Link> hovers;
    url.onUrlHover = [&](Link link) { hovers.push_back(link); };

    // Moving from column 0 to 1 stays within a and reports nothing. Column 9 is outside the text,
    // and disabling the listener over a ends that hover too.
    for (const int column : {0, 1, 2, 3, 2, 9, 0}) MoveMouse(Column(column));
    url.SetEnabled(false);
    EXPECT_THAT(hovers, ElementsAre("a", "b", std::nullopt, "b", std::nullopt, "a", std::nullopt));
}

TEST(UITextUrl, LogsAClickThatNobodyTakesAndSurvivesItsHandler) {
    const Handle<UIText> text = AddRichText("<url=a>中</url>中", MakeInteractiveCanvas());
    auto& url = text->GetGameObject().AddComponent<UITextUrl>();
    Click(Column(1));
    Click(Column(0));
    EXPECT_THAT(TakeInfos(), ElementsAre("click url=a"));

    // The handler destroys the object whose listener is calling it, so that listener is gone by
    // the time the handler returns.
    url.onUrlClick = [&](std::string) { text->GetGameObject().DestroyNow(); };
    Click(Column(0));
    RunFrames();
    EXPECT_FALSE(text);
    EXPECT_THAT(TakeInfos(), ElementsAre());
}

TEST(MeshTextLink, ClicksButDoesNotHoverALinkWithoutAnIdentifier) {
    auto& text = AddElement<TextMesh>(MakeInteractiveCanvas(), {0, 0, 160, 200});
    text.SetFontSize(32);
    text.SetText("<link=a>中</link><link=>中</link>中");
    auto& listener = text.GetGameObject().AddComponent<MeshTextLink>();
    std::vector<Link> clicks, hovers;
    listener.onUrlClick = [&](std::string link) { clicks.push_back(link); };
    listener.onUrlHover = [&](Link link) { hovers.push_back(link); };

    for (const int column : {0, 1, 2}) Click(Column(column));
    // Moving onto the link with the empty name ends the hover, though a click there is reported.
    EXPECT_THAT(clicks, ElementsAre("a", ""));
    EXPECT_THAT(hovers, ElementsAre("a", std::nullopt));
}

}  // namespace
}  // namespace veltrane::test

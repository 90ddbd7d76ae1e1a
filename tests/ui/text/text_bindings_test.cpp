/*
 * Builds a chat line from a JSON layout, then reads, clicks and changes it through a script, so
 * field names, enum names and callbacks are checked together.
 */
#include <gmock/gmock.h>

#include "engine/content/layout.h"
#include "support/canvas/canvas_scene.h"
#include "support/pointer/pointer.h"
#include "support/script/script_fixture.h"

namespace veltrane::test {
namespace {

constexpr char chatLayout[] = R"({"name": "chat", "children": [
    {"name": "faces", "components": [{"type": "UITextAtlas", "group": "Group2"}], "children": [
        {"name": "#1", "components": [{"type": "RectTransform", "sizeDelta": [50, 20]}]}]},
    {"name": "line", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "pivot": [0, 1]},
        {"type": "UIText", "text": "<url=7>中</url>#1", "fontSize": 32, "useAtlas": true, "useAtlasGroup": 6,
         "textLineAlign": "Center", "characterSpacing": 2, "enableLineBreaking": true},
        {"type": "UITextUrl"}]},
    {"name": "title", "components": [
        {"type": "Text", "raycastTarget": false},
        {"type": "CharacterSpacing", "m_Offset": 10},
        {"type": "Gradient", "topColor": "#ffffff", "bottomColor": "#000000", "position": 0.3, "smoothDegree": 1}]}
]})";

TEST(UIText, WorksFromALayoutAndFromScripts) {
    GameObject& chat =
        GameObject::Instantiate(*BuildLayout(chatLayout), &MakeInteractiveCanvas().GetTransform());
    ScriptFixture scripts;
    scripts.SetGlobal("line", chat.FindChild("line"));
    scripts.Run(R"(
        globalThis.text = line.GetComponent(Native.UIText);
        globalThis.events = [];
        const url = line.GetComponent(Native.UITextUrl);
        url.onUrlClick = link => events.push("click " + link);
        url.onUrlHover = link => events.push("hover " + link);
    )");
    // The ideograph counts 32 plus the spacing of 2, the sprite its bare 50, which makes 84. At 20
    // high the sprite does not raise the line of 34.
    EXPECT_EQ(scripts.Evaluate("[text.preferredWidth, text.preferredHeight, text.renderLines]"), "84,34,1");
    Click({280, 470});
    MoveMouse({0, 0});
    EXPECT_EQ(scripts.Evaluate("events"), "hover 7,click 7,hover null");

    EXPECT_NE(scripts.ErrorOf("Native.UIText.UpdateLineBreakingFollowingCharacters(null)"), "");
    // Six ideographs at 34 make 204 and exceed 200. The last one must not begin a line, so the
    // fifth goes down with it and 4 * 34 = 136 remain.
    scripts.Run("Native.UIText.UpdateLineBreakingFollowingCharacters('文'); text.text = '中中中中中文'");
    EXPECT_EQ(scripts.Evaluate("text.preferredWidth"), "136");
    // The set is replaced, so five stay on the first line with 170. Appending also makes the text
    // lay out again, which the new set alone does not.
    scripts.Run("text.UpdateLineBreakingFollowingCharacters(''); text.text += '文'");
    EXPECT_EQ(scripts.Evaluate("text.preferredWidth"), "170");
}

}  // namespace
}  // namespace veltrane::test

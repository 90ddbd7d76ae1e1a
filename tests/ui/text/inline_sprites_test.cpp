/*
 * Checks how names in a text become sprites: which atlas entry matches, how much room it takes and
 * where its copy is placed. While shown, copies sit under a root below the text; they go back to
 * the atlas object when the text is disabled or destroyed.
 */
#include <gmock/gmock.h>

#include "rich_text_scene.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "ui/text/ugui_altas.h"

namespace veltrane::test {
namespace {

using enum UITextAtlasEnum;
using testing::ElementsAre;
using testing::Pair;

UIText& AddSpriteText(std::string content, UITextAtlasEnum groups = Group1) {
    UIText& text = AddRichText(std::move(content));
    text.SetUseAtlas(true);
    text.SetUseAtlasGroup(groups);
    return text;
}

// One frame builds the mesh and the next places the sprites.
std::vector<std::pair<std::string, Vector2>> ShownSprites(const Component& text) {
    RunFrames(2);
    std::vector<std::pair<std::string, Vector2>> shown;
    for (const auto& root : text.GetGameObject().GetChildren()) {
        for (const auto& copy : root->GetChildren())
            shown.emplace_back(copy->GetName(), copy->GetTransform().GetLocalPosition());
    }
    return shown;
}

TEST(InlineSprites, TakeRoomInTheLineAndRaiseIt) {
    EXPECT_FALSE(
        AddAtlas(Group1, {{"#1", {40, 60}}, {"#2", {20, 20}}, {"#wide", {200, 10}}}).IsActiveAndEnabled());
    UIText& text = AddSpriteText("中#1#2");
    // The first sprite fills the line of 60 at each alignment. The second is 20 high, which leaves
    // 40: nothing below it at Bottom, 20 at Center and 40 at Top, so it stands at -60, -40 and
    // -20.
    const std::pair<UITextLineAlignEnum, float> cases[] = {{UITextLineAlignEnum::Bottom, -60},
                                                           {UITextLineAlignEnum::Center, -40},
                                                           {UITextLineAlignEnum::Top, -20}};
    for (const auto& [align, y] : cases) {
        text.SetTextLineAlign(align);
        EXPECT_THAT(ShownSprites(text),
                    ElementsAre(Pair("#1(Clone)", Vector2(32, -60)), Pair("#2(Clone)", Vector2(72, y))));
    }
    EXPECT_EQ(text.GetMesh().vertices.size(), 4u);
    EXPECT_EQ(text.GetPreferredHeight(), 64);

    // At 200 the sprite is wider than the line of 160, so it breaks even with nothing before it.
    text.SetText("#wide");
    EXPECT_EQ(text.GetRenderLines(), 2);
}

TEST(InlineSprites, FirstRegisteredNameOfTheChosenGroupsWins) {
    AddAtlas(Group2, {{"ab", {1, 1}}, {""}});
    AddAtlas(Group1, {{"ab", {2, 2}}, {"ab中", {3, 3}}, {"xyz", {4, 4}}});
    UIText& text = AddSpriteText("ab中xyz", static_cast<UITextAtlasEnum>(6));
    // Group2 registered first, so its ab of width 1 wins even over the longer name in Group1; then
    // come the ideograph with 32 and xyz with 4.
    EXPECT_EQ(text.GetPreferredWidth(), 1 + 32 + 4);
    text.SetUseAtlasGroup(Group1);
    EXPECT_EQ(text.GetPreferredWidth(), 2 + 32 + 4);

    // Neither a part of a name nor a name after the end tag matches.
    for (const char* content : {"xy", "<end>ab"}) {
        text.SetText(content);
        EXPECT_THAT(ShownSprites(text), ElementsAre()) << content;
    }
    text.SetText("ab");
    text.SetUseAtlas(false);
    EXPECT_THAT(ShownSprites(text), ElementsAre());
}

TEST(InlineSprites, ASecondAtlasOfAGroupServesAndRemovesNothing) {
    AddAtlas(Group3, {{"first"}});
    AddAtlas(Group3, {{"second"}}).GetGameObject().DestroyNow();
    EXPECT_THAT(TakeProblems(),
                ElementsAre(testing::HasSubstr("UITextAltas 相同组只能存在一个，请检查逻辑：Group3")));
    // Destroying the refused atlas must leave the first one's entry in place.
    ASSERT_EQ(UITextAtlas::GetMatchSprites(Group3).size(), 1u);
    EXPECT_TRUE(UITextAtlas::GetMatchSprites(Group3)[0]->GetName() == u"first");
}

TEST(InlineSprites, CopiesGoBackToTheAtlasAndAreUsedAgain) {
    GameObject& atlas = AddAtlas(Group1, {{"#1"}}).GetGameObject();
    UIText& text = AddSpriteText("#1");
    RunFrames(2);
    const Handle<GameObject> copy = text.GetGameObject().FindChild("spriteRoot/#1(Clone)");

    text.SetEnabled(false);
    EXPECT_EQ(copy->GetParent(), &atlas);
    text.SetEnabled(true);
    EXPECT_EQ(ShownSprites(text).size(), 1u);
    EXPECT_TRUE(copy->IsActiveInHierarchy());

    // The source has a copy in place when it is cloned; the clone must end up with one sprite, not
    // the cloned one plus its own.
    GameObject& twin = GameObject::Instantiate(text.GetGameObject(), text.GetTransform().GetParent());
    EXPECT_EQ(ShownSprites(twin.GetTransform()).size(), 1u);
    text.GetGameObject().DestroyNow();
    EXPECT_EQ(copy->GetParent(), &atlas);
}

TEST(InlineSprites, SurviveTheirAtlasAndAFloodOfNames) {
    UIText& text = AddSpriteText("#1");
    GameObject& canvas = *text.GetGameObject().GetParent();
    GameObject& atlas = AddAtlas(Group1, {{"#1"}}).GetGameObject();
    EXPECT_EQ(ShownSprites(text).size(), 1u);
    // One frame is enough for the mesh but not for placing, so the atlas goes while the second
    // sprite is pending.
    text.SetText("#1#1");
    RunFrames();
    atlas.DestroyNow();
    EXPECT_THAT(ShownSprites(text), ElementsAre());

    AddAtlas(Group1, {{"x"}}, &canvas);
    // Four sprites of 40 fit in a line, so 1024 need 256 lines; without overflow the height of 200
    // would end the text first.
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    text.SetText(std::string(20000, 'x'));
    EXPECT_EQ(ShownSprites(text).size(), 1024u);
    canvas.DestroyNow();
    EXPECT_THAT(UITextAtlas::GetMatchSprites(Group1), ElementsAre());
}

TEST(UGUIAltas, ReadsItsListsOnce) {
    const auto texture = Make<Texture2D>(1, 1);
    const auto first = Make<Sprite>(*texture), second = Make<Sprite>(*texture);
    GameObject& object = GameObject::Create("sprites");
    auto& atlas = object.AddComponent<UGUIAltas>();
    atlas.names = {"a", "a"};
    atlas.sprites = {first, second};
    // Of two equal names the later one wins, and changes to the lists after this call are not
    // seen.
    EXPECT_EQ(atlas.Get("a"), second.Get());
    atlas.names[0] = "b";
    EXPECT_EQ(atlas.Get("b"), nullptr);

    auto& incomplete = object.AddComponent<UGUIAltas>();
    incomplete.names = {"a"};
    EXPECT_THROW(incomplete.Get("a"), Error);
}

}  // namespace
}  // namespace veltrane::test

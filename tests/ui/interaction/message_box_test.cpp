/*
 * Shows message boxes built from a small layout and drives them by clicks and by a clock that is
 * moved by hand. Load has to run before Show, since it registers the layout under the path that
 * FixedMessageBox uses. Answers given through the fixture's Show land in one list, which is
 * compared along with the visible texts.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "core/timer.h"
#include "engine/canvas/text.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "resources/loader/loader_state.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/pointer/pointer.h"
#include "support/script/script_fixture.h"
#include "ui/message_box/fixed_message_box.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The mapper names the two buttons and the info text, but not the title. The label of "yes" is a
// child while "no" carries its own text, so both shapes are covered. The y of 7 shows whether
// moving a button touches more than x.
constexpr char boxLayout[] = R"({"name": "Box",
  "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "ElementsMapper", "Elements": [
    {"Name": "btnConfirm", "gameObject": "yes"}, {"Name": "btnCancel", "gameObject": "no"},
    {"Name": "infoText", "gameObject": "info"}]}],
  "children": [{"name": "back", "components": [{"type": "RectTransform"}], "children": [
    {"name": "title", "components": [{"type": "Text", "text": "Note"}]},
    {"name": "info", "components": [{"type": "Text", "text": "?"}]},
    {"name": "yes", "components": [{"type": "RectTransform", "anchoredPosition": [100, 7]}],
     "children": [{"name": "label", "components": [{"type": "Text", "text": "Yes"}]}]},
    {"name": "no", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 7]},
                                  {"type": "Text", "text": "No"}]}]}]})";

class MessageBox : public testing::Test {
protected:
    MessageBox() { UseTestFont(); }

    static void Load(const std::string& layout) {
        const auto bundle = AssetBundle::OpenMemory(WriteBundle({{FixedMessageBox::layoutPath, layout}}));
        bundle->LoadNow();
        const auto asset =
            Make<Asset>(std::make_shared<ResInfo>(CatalogueEntry{CatalogueKey(FixedMessageBox::layoutPath)}));
        // Filled before it is added, so the loader's list receives a complete asset that came from
        // memory.
        asset->Fill(bundle, {});
        LoaderState::Get().assets.Add(*asset);
    }

    Handle<GameObject> Show(const std::string& text) {
        if (!FixedMessageBox::Show(text, [this](bool answer) { answers.push_back(answer); })) return nullptr;
        // The newest box is the last root, so this also works while older boxes are open.
        return GameObject::GetRoots().back();
    }

    // The visible texts, from the title to the cancel button.
    static std::string Read(const GameObject& box) {
        std::vector<Text*> labels;
        // Inactive objects are left out, so a hidden cancel button vanishes from the result.
        box.GetComponentsInChildren(labels);
        std::string all;
        for (const Text* label : labels) all += "[" + label->GetText() + "]";
        return all;
    }

    static void PassSecond() {
        // A little over a second, so that rounding cannot leave a timer just short of its tick. No
        // frame runs here, so the timers are updated by hand.
        AdvanceClock(1.001);
        TimerContainer::Shared().Update();
    }

    std::vector<bool> answers;
};

TEST_F(MessageBox, ShowsPlainTextOrWhatTheJsonAsksFor) {
    Load(boxLayout);
    // Text that is not JSON is shown as it stands, and a content of the wrong type gives an empty
    // text. One label hides the cancel button, two name both buttons, and three change neither.
    // With a counter of 2, however, "a|b|c" turns the confirm button into "a(2)" and leaves "No"
    // alone.
    const std::pair<const char*, const char*> cases[] = {
        {"", "[Note][][Yes][No]"},
        {"{not json", "[Note][{not json][Yes][No]"},
        {R"({"title": "T", "content": "重试?", "btnText": "a|b"})", "[T][重试?][a][b]"},
        {R"({"btnText": "OK", "counter": 3})", "[Note][][OK(3)]"},
        {R"({"counter": 3, "content": 5})", "[Note][][Yes][No]"},
        {R"({"btnText": "a|b|c"})", "[Note][][Yes][No]"},
        {R"({"btnText": "a|b|c", "counter": 2})", "[Note][][a(2)][No]"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Read(*Show(text)), shown) << text;
}

TEST_F(MessageBox, EachButtonClosesItWithItsAnswer) {
    Load(boxLayout);
    for (const char* button : {"back/yes", "back/no"}) {
        const Handle<GameObject> box = Show("Retry?");
        EXPECT_TRUE(box->IsKeptAcrossScenes());
        Click(*box->FindChild(button));
        EXPECT_FALSE(box);
    }
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(MessageBox, OnlyTheNewestCountdownRunsAndItConfirms) {
    Load(boxLayout);
    const Handle<GameObject> older = Show(R"({"btnText": "a|b", "counter": 1})");
    const Handle<GameObject> newer = Show(R"({"btnText": "OK", "counter": 2})");
    // A single label leaves one button, which moves to the middle and keeps its y.
    EXPECT_EQ(RectTransform::Of(*newer->FindChild("back/yes"))->GetAnchoredPosition(), Vector2(0, 7));
    // The older countdown would run out with this second, but the newer box has taken over, so
    // there is no answer yet.
    PassSecond();
    EXPECT_EQ(Read(*newer), "[Note][][OK(1)]");
    EXPECT_THAT(answers, IsEmpty());
    PassSecond();
    RunFrames();
    // One more second shows that the older countdown does not resume once the newer box is gone.
    PassSecond();
    EXPECT_FALSE(newer);
    EXPECT_EQ(Read(*older), "[Note][][a(1)][b]");
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(MessageBox, AnswersOnceWhenAClickAndTheCountdownMeet) {
    Load(boxLayout);
    const std::string text = R"({"btnText": "a|b", "counter": 1})";
    Press(ScreenCenterOf(*Show(text)->FindChild("back/no")));
    // The countdown confirms while "no" is held down, so the release must not add an answer. Below
    // it is the other way round: the click answers first, and the second that follows must add
    // nothing.
    PassSecond();
    Release();
    Click(*Show(text)->FindChild("back/no"));
    PassSecond();
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(MessageBox, WithoutAUsableLayoutItLogsTheTextAndSaysSo) {
    EXPECT_FALSE(Show("first question"));
    // Renames just the mapper entry, so the cancel button is in the layout but cannot be found by
    // its name. No half-built box may stay among the roots.
    Load(ReplaceAll(boxLayout, "btnCancel", "other"));
    EXPECT_FALSE(Show("second question"));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("first question"), HasSubstr("second question")));
    EXPECT_THAT(GameObject::GetRoots(), IsEmpty());
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(MessageBox, ScriptsNeedNoCallback) {
    Load(boxLayout);
    // The script fixture is a temporary and gone before the click, so closing the box must work
    // without it.
    ScriptFixture().Run("Native.FixedMessageBox.Show('Done', null)");
    Click(*GameObject::Find("back/yes"));
    EXPECT_THAT(GameObject::GetRoots(), IsEmpty());
}

}  // namespace
}  // namespace veltrane::test

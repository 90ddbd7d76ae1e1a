/*
 * Drives a group of three toggles by clicks, by code and from scripts, and compares the order in
 * which they report. The toggles' events and the group's callback write to one list, with a suffix
 * for changes made by code. Taking the list empties it, so a later check sees only newer notes.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/pointer/pointer.h"
#include "support/script/script_fixture.h"
#include "ui/toggles/active_toggle_group.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Three tabs, of which the first starts on.
class Tabs : public testing::Test {
protected:
    Tabs() {
        for (int index = 0; index < 3; ++index) {
            GameObject& object =
                AddElement<Image>(group, {100.0f * static_cast<float>(index), 0, 100, 50}, "tab")
                    .GetGameObject();
            auto& tab = object.AddComponent<ActiveToggle>();
            tab.normalState = GameObject::Create("off", &object);
            tab.selectedState = GameObject::Create("on", &object);
            // Set before the listener is added, so building the fixture leaves no notes.
            tab.Set(index == 0);
            tab.SetGroup(&group);
            tab.onValueChanged->AddListener([=, this](bool on) { Note(fmt::format("{} {}", index, on)); });
        }
        group.onValueChanged = [this](int32_t index) { Note(fmt::format("group {}", index)); };
        RunFrames();
    }

    void Note(const std::string& event) {
        notes.push_back(event + (group.IsInteractChange() ? "" : " by code"));
    }
    std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }
    void ClickTab(int32_t index) { Click(group.GetToggle(index)->GetGameObject()); }

    ActiveToggleGroup& group =
        AddElement<ActiveToggleGroup>(MakeInteractiveCanvas(), {0, 0, 300, 50}, "tabs");
    std::vector<std::string> notes;
};

TEST_F(Tabs, ReportOldThenGroupThenNewAndWhoCausedIt) {
    group.SetSelected(1);
    group.SetSelected(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("0 false by code", "group 1 by code", "1 true by code"));
    ClickTab(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("1 false", "group 2", "2 true"));
    EXPECT_TRUE(group.GetToggle(2)->selectedState->IsActiveSelf());
    EXPECT_FALSE(group.GetToggle(2)->normalState->IsActiveSelf());
    EXPECT_FALSE(group.GetToggle(1)->selectedState->IsActiveSelf());
}

TEST_F(Tabs, TheLastOneGoesOffOnlyWhereAllowedOrByAnInvalidIndex) {
    // The click leaves the last tab on, yet raises its event again without calling the group's
    // callback.
    ClickTab(0);
    EXPECT_THAT(TakeNotes(), ElementsAre("0 true"));
    group.allowSwitchOff = true;
    ClickTab(0);
    ClickTab(0);
    EXPECT_THAT(TakeNotes(), ElementsAre("0 false", "0 true"));
    group.allowSwitchOff = false;
    // Indices run from 0 to 2, so 3 clears the choice even though switching off is forbidden.
    group.SetSelected(3);
    EXPECT_EQ(group.GetSelected(), -1);
    ClickTab(0);
    EXPECT_THAT(TakeNotes(), ElementsAre("0 false by code", "group 0", "0 true"));
}

TEST_F(Tabs, HiddenLockedAndDestroyedOnesKeepTheirIndices) {
    group.GetToggle(2)->interactable = false;
    ClickTab(2);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    group.SetToggleVisible(1, false);
    // A hidden tab goes on without turning the first one off, so two are on.
    group.SetSelected(1);
    EXPECT_EQ(group.ActiveToggles().size(), 2u);
    // The slot stays: 0 is gone and 1 is hidden, so 2 is the first visible one, and code may
    // choose it although a click cannot.
    group.GetToggle(0)->GetGameObject().DestroyNow();
    EXPECT_EQ(group.GetFirstVisibleIndex(), 2);
    group.SetSelected(2);
    EXPECT_THAT(TakeNotes(),
                ElementsAre("1 true by code", "1 false by code", "group 2 by code", "2 true by code"));
    EXPECT_THROW(group.NotifyToggleOn(nullptr), Error);
}

TEST_F(Tabs, AHandlerCanRefuseATabEveryTimeAndMayThrow) {
    group.onValueChanged = [&](int32_t) { group.SetSelected(0); };
    // The handler must run at the second click as well, or 2 would stay selected.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ClickTab(2);
        EXPECT_EQ(group.GetSelected(), 0);
    }
    group.onValueChanged = [](int32_t) { throw Error("broken"); };
    EXPECT_THROW(group.SetSelected(1), Error);
    // The flag is false during a change by code and has to be restored even when a handler throws.
    EXPECT_TRUE(group.IsInteractChange());
}

TEST_F(Tabs, AScriptMayReplaceAnEventEvenFromInsideItButNotTakeItAway) {
    ScriptFixture script;
    script.SetGlobal("tab", group.GetToggle(1));
    script.Run(R"(
        globalThis.heard = [];
        tab.onValueChanged.AddListener(() => {
            tab.onValueChanged = new Native.ActiveToggle.ToggleEvent();
            tab.onValueChanged.AddListener(on => heard.push(on));
        });
        tab.isOn = true;)");
    EXPECT_THAT(script.ErrorOf("tab.onValueChanged = null"), testing::HasSubstr("invalid arguments"));
    TakeNotes();
    ClickTab(0);
    // The new listener misses the true that was under way and hears the false of the click. The
    // fixture's listener went with the old event, so tab 1 leaves no note.
    EXPECT_EQ(script.Evaluate("heard"), "false");
    EXPECT_THAT(notes, ElementsAre("group 0", "0 true"));
}

TEST_F(Tabs, ACopyFormsAGroupOfItsOwn) {
    auto* copy = GameObject::Instantiate(group.GetGameObject()).GetComponent<ActiveToggleGroup>();
    EXPECT_EQ(copy->GetSelected(), 0);
    copy->SetSelected(2);
    EXPECT_EQ(copy->GetSelected(), 2);
    // An empty list shows that the copy did not take over the fixture's listeners and that the
    // original's tabs did not move.
    EXPECT_THAT(notes, IsEmpty());
}

}  // namespace
}  // namespace veltrane::test

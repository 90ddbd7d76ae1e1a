/*
 * Types, clicks and pastes into an input field and checks its text, what its label shows and the
 * events it raises. The fixture connects label and placeholder, then clicks the field so that
 * tests start with it active. Keys and text arrive as simulated input, which makes the caret and
 * the active state part of what each step depends on.
 */
#include "engine/canvas/widgets/input_field.h"

#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

class Typing : public testing::Test {
protected:
    Typing() {
        // Both texts are connected before the click, which activates the field.
        field.textComponent = label;
        field.placeholder = hint;
        Click({190, 20});
    }

    Image& back = AddElement<Image>(MakeInteractiveCanvas(), {0, 0, 200, 40});
    InputField& field = back.GetGameObject().AddComponent<InputField>();
    Text& label = AddElement<Text>(back, {0, 0, 200, 40});
    Text& hint = AddElement<Text>(back, {0, 0, 200, 40});
};

TEST_F(Typing, EditsAtTheCaretAndNeverSplitsAPair) {
    EXPECT_TRUE(hint.IsEnabled());
    // The tab is dropped. The emoji takes two UTF-16 units, which the caret must cross and delete
    // as one.
    TypeText("a😀\t中<b>");
    EXPECT_FALSE(hint.IsEnabled());
    EXPECT_FALSE(label.IsRichText());
    // Each step presses its keys and then types a dot, which marks where the caret stands.
    // Backspace at the start and Delete at the end must change nothing.
    const std::pair<std::vector<KeyCode>, const char*> steps[] = {
        {{KeyCode::Home, KeyCode::Backspace, KeyCode::RightArrow, KeyCode::RightArrow}, "a😀.中<b>"},
        {{KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::Delete}, "a..中<b>"},
        {{KeyCode::End, KeyCode::Delete, KeyCode::Backspace}, "a..中<b."},
    };
    for (const auto& [keys, expected] : steps) {
        for (const KeyCode key : keys) PressKey(key);
        TypeText(".");
        EXPECT_EQ(field.GetText(), expected);
    }
    // A click at the left edge puts the caret before the first character.
    Click({1, 20});
    TypeText("!");
    EXPECT_EQ(label.GetText(), "!a..中<b.");
}

TEST_F(Typing, ObeysTheLimitAndTheValidatorAndMasksAPassword) {
    field.SetCharacterLimit(4);
    field.SetText("abc😀");
    // The limit counts UTF-16 units: three letters and a pair make 5, so the whole pair is left
    // out instead of being cut in half.
    EXPECT_EQ(field.GetText(), "abc");
    field.SetText("");
    field.contentType = InputContentType::Password;
    field.onValidateInput = [](const std::string&, int32_t index, char16_t typed) -> char16_t {
        // Returning 0 rejects a character. From "a b c d e" the spaces go, the a becomes #, and
        // the e no longer fits within 4.
        return typed == u' ' ? 0 : index == 0 ? u'#' : typed;
    };
    TypeText("a b c d e");
    EXPECT_EQ(field.GetText(), "#bcd");
    EXPECT_EQ(label.GetText(), "****");
}

TEST_F(Typing, PastesOneLineWithControlV) {
    InputFieldBase::clipboardReader = [] { return "gift\ncode"; };
    // Without Control this must not paste, or the text would appear twice.
    PressKey(KeyCode{'v'});
    Input::FeedKey(KeyCode::LeftControl, true);
    PressKey(KeyCode{'v'});
    EXPECT_EQ(field.GetText(), "giftcode");
}

TEST_F(Typing, ReportsChangesTheEndOfEditingAndSubmission) {
    std::vector<std::string> events;
    field.onValueChanged->AddListener([&](const std::string& text) { events.push_back("changed " + text); });
    field.onEndEdit->AddListener([&](const std::string& text) { events.push_back("ended " + text); });
    field.onSubmit->AddListener([&](const std::string& text) {
        events.push_back("submitted " + text);
        // A notifying setter would add another "changed" event to the list.
        field.SetTextWithoutNotify("");
        // Return has ended the editing, so without this the x typed next would not arrive.
        field.ActivateInputField();
    });
    TypeText("hi");
    PressKey(KeyCode::Return);
    TypeText("x");
    // Lies outside the field, so it ends the editing, and the text typed after it is ignored.
    Click({400, 400});
    TypeText("unheard");
    EXPECT_THAT(events, ElementsAre("changed hi", "ended hi", "submitted hi", "changed x", "ended x"));
}

TEST_F(Typing, ShowsThePartOfALongTextThatHoldsTheCaret) {
    TypeText("start" + std::string(1000, 'm') + "end");
    EXPECT_THAT(label.GetText(), EndsWith("mend"));
    EXPECT_LE(label.GetPreferredWidth(), 200.1f);
    // The visible part must also fill most of the 200 wide field, not just fit into it.
    EXPECT_GT(label.GetPreferredWidth(), 170);
    PressKey(KeyCode::Home);
    EXPECT_THAT(label.GetText(), StartsWith("startm"));
}

TEST_F(Typing, AListenerMayDestroyTheField) {
    const Handle<GameObject> object = back.GetGameObject();
    field.onValueChanged->AddListener([=](const std::string&) { object->DestroyNow(); });
    // More input is fed behind the letter whose listener destroys the field, so the rest has to
    // cope with its absence.
    Input::FeedText("a");
    Input::FeedKey(KeyCode::Backspace, true);
    TypeText("b");
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace veltrane::test

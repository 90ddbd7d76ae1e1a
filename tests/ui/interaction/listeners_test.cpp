/*
 * Sends simulated pointer, focus, keyboard and video events to listener components and checks
 * which callbacks run, and in what order. Most callbacks append to one list of notes, which
 * TakeNotes empties, so a check sees just what came after the one before. The element covers (0,
 * 0) to (200, 200) inside a panel twice as wide, and several coordinates are chosen by that edge.
 */
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/platform/video/video_player.h"
#include "engine/scene/frame_loop.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/pointer/pointer.h"
#include "support/process_state.h"
#include "support/script/script_fixture.h"
#include "ui/input_field/limit_phone_emoij.h"
#include "ui/listeners/pointer_listeners.h"
#include "ui/listeners/ui_click_listener.h"
#include "ui/listeners/ui_event_listener.h"
#include "ui/listeners/ui_touch_listener.h"
#include "ui/listeners/video_event_listener.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The event data is static and could carry over from one test to the next; the script test counts
// on a position of 0 before its first event.
const bool kept = KeepAsAtStart(UIEventListener::eventData);

class Listeners : public testing::Test {
protected:
    Action Note(std::string event) {
        // The callback holds a copy of the text but a plain pointer to the fixture, so it must not
        // run after the test has ended.
        return [=, this] { notes.push_back(event); };
    }
    std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }

    GameObject& panel = AddRect(MakeInteractiveCanvas(), {0, 0, 400, 400}).GetGameObject();
    GameObject& element = AddElement<Image>(panel.GetTransform(), {0, 0, 200, 200}).GetGameObject();
    const Vector2 center{100, 100};
    std::vector<std::string> notes;
};

TEST_F(Listeners, AClickPicksOneCallbackByButtonAndCount) {
    UIClickListener::Get(&element)->onClick = Note("click");
    UIClickListener::Get(&element)->onDoubleClick = Note("double");
    UIClickListener::Get(&element)->onRightClick = Note("right");
    using enum MouseButton;
    // A drag of no distance is a click with a chosen button. The third left click starts counting
    // anew and is "click" again; right clicks are not paired, and the middle button ends up in
    // onClick.
    for (const MouseButton button : {Left, Left, Left, Right, Right, Middle}) Drag(center, center, 0, button);
    EXPECT_THAT(TakeNotes(), ElementsAre("click", "double", "click", "right", "right", "click"));
    EXPECT_EQ(UIClickListener::Get(nullptr), nullptr);
}

TEST_F(Listeners, AClickCountsInsideTheEdgeOfBeforeThePressAndNotAfterADrag) {
    UIClickListener::Get(&element)->onClick = Note("click");
    // Ends at 205, just past the edge at 200, so it is no click.
    Drag(center, {205, 100});
    // Once the element listens for drags, a press that moves is a drag even when it ends inside.
    UIDragListener::Get(&element);
    Drag(center, {150, 100});
    EXPECT_THAT(TakeNotes(), IsEmpty());

    RunFor(1);
    Press({197, 100});
    // Scaled about its centre, the element now ends at 100 + 85 = 185, so 197 lies outside. The
    // release still counts, which lets a button shrink while it is held.
    element.GetTransform().SetLocalScale(Vector3(0.85f));
    Release();
    EXPECT_THAT(TakeNotes(), ElementsAre("click"));
}

TEST_F(Listeners, HoldingRepeatsAfterADelayAndEndsOnce) {
    UITouchListener& touch = *UITouchListener::Get(&element);
    touch.touchingDelta = 0.2f;
    touch.onTouchBegin = Note("begin");
    touch.onTouching = Note("held");
    touch.onTouchEnd = Note("end");
    Press(center);
    // The first repeat takes longer than 0.46 seconds although touchingDelta is 0.2; by 0.76
    // seconds there have been two.
    RunFor(0.46);
    EXPECT_THAT(TakeNotes(), ElementsAre("begin"));
    RunFor(0.3);
    EXPECT_THAT(TakeNotes(), ElementsAre("held", "held"));
    // A frame of 5 seconds yields one repeat, not 25. Losing the focus and then releasing yields a
    // single end.
    RunFrames(1, 5);
    FrameLoop::SetFocused(false);
    Release();
    EXPECT_THAT(TakeNotes(), ElementsAre("held", "end"));

    touch.onTouchEnd = [&] {
        notes.push_back("end");
        // Switching the element off inside its own end callback must not report a second end.
        element.SetActive(false);
    };
    Click(center);
    EXPECT_THAT(TakeNotes(), ElementsAre("begin", "end"));
}

TEST_F(Listeners, APassReachesTheDirectParentOnly) {
    element.AddComponent<UIEventPass>();
    UIPointerDownListener::Get(panel.GetParent())->onClick = Note("grandparent");
    // The panel has no listener yet, so a pass that climbed further would reach the grandparent
    // here.
    Click(center);
    UIPointerDownListener::Get(&panel)->onClick = Note("down");
    UIPointerUpListener::Get(&panel)->onClick = Note("up");
    Click(center);
    EXPECT_THAT(TakeNotes(), ElementsAre("down", "up"));
}

TEST_F(Listeners, ScriptsReadTheEventFromInsideTheirCallbacks) {
    ScriptFixture script;
    script.SetGlobal("element", &element);
    script.Run(R"(
        const {UIDragListener, UIEventListener: last, UIPointerExitListener, RectTransformDimensionsChange} = Native;
        globalThis.seen = [last.GetPosition().x];
        UIDragListener.Get(element).onDrag = () =>
            seen.push(`${last.GetPressPosition().x}+${last.GetDelta().x}=${last.GetPosition().x}`);
        UIPointerExitListener.Get(element).onClick = () => seen.push('exit');
        element.AddComponent(RectTransformDimensionsChange).onChange = () => seen.push('resized');
    )");
    // The drag ends past the element's edge, and the exit is reported before it. The drag callback
    // then reads press 100 plus delta 200 = position 300.
    Drag(center, {300, 100}, 1);
    RectTransform::Of(element)->SetSize({10, 10});
    EXPECT_EQ(script.Evaluate("seen"), "0,exit,100+200=300,resized");
}

TEST_F(Listeners, VideoEventsAreRelayedWhileTheListenerLives) {
    auto& player = element.AddComponent<VideoPlayer>();
    // Get adds nothing here, unlike in the pointer listeners above, so the component is added by
    // hand.
    EXPECT_EQ(VideoEventListener::Get(&element), nullptr);
    auto& listener = element.AddComponent<VideoEventListener>();
    listener.onError = [&](const std::string& message) { notes.push_back(message); };
    listener.loopPointReached = Note("loop");
    player.errorReceived(player, "broken");
    player.started(player);
    player.loopPointReached(player);
    listener.DestroyNow();
    player.loopPointReached(player);
    EXPECT_THAT(TakeNotes(), ElementsAre("broken", "loop"));
}

TEST_F(Listeners, ATypedEmojiBecomesTwoReplacementCharacters) {
    const auto& field = element.AddComponent<InputField>();
    element.AddComponent<LimitPhoneEmoij>();
    Click(center);
    TypeText("a😀b");
    // The emoji takes two UTF-16 units, and there is one replacement character for each.
    EXPECT_EQ(field.GetText(), "a\uFFFD\uFFFDb");
}

}  // namespace
}  // namespace veltrane::test

/*
 * Sends simulated mouse and touch input through a canvas and checks which objects hear which
 * pointer events, and in what order. Recorder components put their notes into one shared list, so
 * the order across objects can be compared too. The list outlives both objects and tests, which is
 * why tests empty it through TakeNotes. The fixture nests an item in a list: (50, 50) hits the
 * item, (300, 300) just the list, and (500, 500) neither.
 */
#include "engine/canvas/events/event_system.h"

#include <gmock/gmock.h>

#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/image.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

// Notes each event as "<object> <event>", and then does what the test wants.
struct Recorder : Component {
    // The note is made before the callback, which may destroy this object or throw.
    void Note(const std::string& event) {
        notes.push_back(GetName() + " " + event);
        after(event);
    }

    // Shared by all recorders, so notes remain readable after the object that made them is
    // destroyed.
    static inline std::vector<std::string> notes;
    Callback<void(const std::string&)> after;
};

struct Presses : Recorder, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& event) override {
        Note("click " + std::to_string(event.clickCount));
    }
};

struct Drags : Recorder, BeginDragHandler, DragHandler, EndDragHandler {
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

struct Hovers : Recorder, PointerEnterHandler, PointerExitHandler {
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

class PointerEvents : public testing::Test {
protected:
    static std::vector<std::string> TakeNotes() { return std::exchange(Recorder::notes, {}); }

    // The order of these members matters: the list is built on the canvas and the item on the
    // list.
    Canvas& canvas = MakeInteractiveCanvas();
    GameObject& list = AddElement<Image>(canvas, {0, 0, 400, 400}, "list").GetGameObject();
    GameObject& item = AddElement<Image>(list.GetTransform(), {0, 0, 100, 100}, "item").GetGameObject();
};

TEST_F(PointerEvents, AClickNeedsPressAndReleaseOverTheSameHandlerAndBubblesUpToIt) {
    list.AddComponent<Presses>();
    Drag({50, 50}, {300, 300});
    // The press hits the item and the release the list, but both lead up to the same handler on
    // the list, so it counts as a click.
    EXPECT_THAT(TakeNotes(), ElementsAre("list down", "list up", "list click 1"));
    Drag({50, 50}, {500, 500});
    EXPECT_THAT(TakeNotes(), ElementsAre("list down", "list up"));
}

TEST_F(PointerEvents, CountsQuickTapsWhicheverFingerMakesThem) {
    item.AddComponent<Presses>();
    for (const int32_t finger : {3, 4, 5}) Tap({50, 50}, finger);
    // A pause of 0.4 seconds is long enough for the next tap to count from 1 again.
    RunFor(0.4);
    Tap({50, 50});
    std::erase_if(Recorder::notes, [](const auto& note) { return !note.starts_with("item click"); });
    EXPECT_THAT(TakeNotes(), ElementsAre("item click 1", "item click 2", "item click 3", "item click 1"));
}

TEST_F(PointerEvents, ADragBeginsAtTheThresholdAndTakesThePointerFromAnotherObject) {
    item.AddComponent<Presses>();
    list.AddComponent<Drags>();
    Press({50, 50});
    // 9 units from the press are too few to start a drag; the move to 60 makes it 10.
    MoveMouse({59, 50});
    EXPECT_THAT(TakeNotes(), ElementsAre("item down"));
    MoveMouse({60, 50});
    // The pointer rests during these frames, so they must not add further drag events.
    RunFrames(2);
    Release();
    // The item hears up as soon as the list takes the pointer over, and gets no click on release.
    EXPECT_THAT(TakeNotes(), ElementsAre("list begin", "item up", "list drag", "list end"));
}

TEST_F(PointerEvents, AnObjectThatIsPressedAndDraggedHearsUpBeforeTheEndOfTheDrag) {
    item.AddComponent<Presses>();
    item.AddComponent<Drags>();
    Drag({50, 50}, {450, 50}, 1);
    // The object keeps its own press when the drag begins, so up waits for the release. That
    // happens at x = 450, outside the item, so there is no click.
    EXPECT_THAT(TakeNotes(), ElementsAre("item down", "item begin", "item drag", "item up", "item end"));
}

TEST_F(PointerEvents, HoverSkipsTheSharedAncestorsAndEndsWhenAFingerLifts) {
    item.AddComponent<Hovers>();
    list.AddComponent<Hovers>();
    for (const float at : {50, 300, 500}) MoveMouse({at, at});
    // Moving from the item to the bare list ends just the item's hover; the list is not left and
    // entered again.
    EXPECT_THAT(TakeNotes(), ElementsAre("item enter", "list enter", "item exit", "list exit"));
    Tap({300, 300});
    EXPECT_THAT(TakeNotes(), ElementsAre("list enter", "list exit"));
}

TEST_F(PointerEvents, FingersAreIndependentAndACancelledOneDoesNotClick) {
    item.AddComponent<Presses>();
    TouchAt(1, TouchPhase::Began, {50, 50});
    TouchAt(2, TouchPhase::Began, {500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
    TouchAt(1, TouchPhase::Canceled, {50, 50});
    // The cancelled finger still counts here and is forgotten one frame later.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    RunFrames();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_THAT(TakeNotes(), ElementsAre("item down", "item up"));
}

TEST_F(PointerEvents, ACanvasWithoutARaycasterLetsThePointerThrough) {
    item.AddComponent<Presses>();
    list.AddComponent<Presses>();
    // Gives the item a canvas of its own without a raycaster, so the press passes through to the
    // list behind it.
    item.AddComponent<Canvas>();
    Press({50, 50});
    EXPECT_THAT(TakeNotes(), ElementsAre("list down"));
    canvas.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    RunFrames();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Input::mouseFinger));
}

TEST_F(PointerEvents, AnyHandlerMayDestroyItsObjectOrThrow) {
    // One round for each event that the drag and the final move cause, each with a fresh object.
    for (const std::string fatal : {"enter", "down", "begin", "drag", "up", "click 1", "end", "exit"}) {
        const Handle<GameObject> doomed = AddElement<Image>(canvas, {0, 500, 100, 100}).GetGameObject();
        // Captures by value, as three components keep copies of it. The handle lets them reach the
        // object without owning it.
        const auto strike = [=](const std::string& event) {
            if (event != fatal) return;
            doomed->DestroyNow();
            throw Error("struck");
        };
        doomed->AddComponent<Hovers>().after = strike;
        doomed->AddComponent<Presses>().after = strike;
        doomed->AddComponent<Drags>().after = strike;
        // Starts and ends inside the object, so that a click is among the events; the move after
        // it causes the exit.
        Drag({10, 510}, {90, 590});
        MoveMouse({500, 900});
        EXPECT_FALSE(doomed) << fatal;
        // The fatal event must be the last note: a destroyed object hears nothing more.
        EXPECT_EQ(TakeNotes().back(), "element " + fatal);
        EXPECT_EQ(TakeProblems().size(), 1u);
    }
}

}  // namespace
}  // namespace veltrane::test

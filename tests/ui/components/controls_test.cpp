/*
 * Drives three input components with simulated touches: a button that scales while held, a
 * joystick, and a listener that turns touches into clicks and drags on colliders. The joystick and
 * listener fixtures write each callback into `calls` as text, so one comparison covers which
 * callbacks ran, in what order and with which values. Many cases disable or destroy something in
 * the middle of a touch, where state left over from the old touch would show up as an extra or
 * missing call.
 */
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/pointer/pointer.h"
#include "support/world/spawn.h"
#include "ui/controls/input_listener.h"
#include "ui/controls/joystick_listener.h"
#include "ui/controls/ui_scale_button.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum TouchPhase;

TEST(ScaleButton, ShrinksWhileHeldAndGrowsBackSoonerAfterAShortTap) {
    // With game time stopped, the scaling can only advance on real time.
    Time::SetTimeScale(0);
    auto& image = AddElement<Image>(MakeInteractiveCanvas(), {0, 0, 100, 100});
    Transform& target = GameObject::Create("Target").GetTransform();
    target.SetLocalScale(Vector3(2));
    auto& button = image.GetGameObject().AddComponent<UIScaleButton>();
    button.tweenTarget = target.GetGameObject();
    RunFrames(2);

    TouchAt(0, Began, {50, 50});
    RunFrames(2);
    TouchAt(0, Ended, {50, 50});
    EXPECT_NEAR(target.GetLocalScale().x, 1.9f, 1e-3);
    // One frame after the release, half of the 0.1 it had shrunk is regained.
    RunFrames();
    EXPECT_NEAR(target.GetLocalScale().x, 1.95f, 1e-3)
        << "held for half of downTime, so back in half of upTime";

    TouchAt(0, Began, {50, 50});
    RunFor(0.3);
    // Held long enough, the target goes to 0.85 of its own scale, 2 * 0.85 = 1.7, and the image
    // that takes the touch keeps its size.
    EXPECT_TRUE(Near(target.GetLocalScale(), Vector3(1.7f)));
    EXPECT_EQ(image.GetTransform().GetLocalScale(), Vector3(1));
    // Disabling restores the scale without waiting for a frame, and the frames after it must not
    // carry on the old animation.
    button.SetEnabled(false);
    EXPECT_EQ(target.GetLocalScale(), Vector3(2));
    RunFrames(3);
    EXPECT_EQ(target.GetLocalScale(), Vector3(2));
}

class Joystick : public testing::Test {
protected:
    void Build(bool separateBase) {
        // The listener is set up before it is attached, so it finds its knob, reach and callbacks
        // in place when it starts. Without a separate base the pad itself serves as one and
        // `joysticArea` stays unset.
        const Ref<JoystickListener> made = Make<JoystickListener>();
        stick = made;
        RectTransform& base = separateBase ? AddRect(pad, {0, 0, 100, 100}) : pad.GetRectTransform();
        if (separateBase) stick->joysticArea = base;
        stick->arrow = GameObject::Create("Knob", &base.GetGameObject()).AddComponent<RectTransform>();
        stick->distance = 50;
        stick->onJoystickBegin = [this] { calls.push_back("begin"); };
        stick->onJoystickUpdate = [this](Vector2 to) {
            calls.push_back(fmt::format("{:.1f} {:.1f}", to.x, to.y));
        };
        stick->onJoystickEnd = [this] { calls.push_back("end"); };
        pad.GetGameObject().Attach(made);
        RunFrames();
    }

    Canvas& canvas = MakeInteractiveCanvas();
    Image& pad = AddElement<Image>(canvas, {0, 0, 400, 400});
    Handle<JoystickListener> stick;
    std::vector<std::string> calls;
};

TEST_F(Joystick, KeepsTheKnobWithinReachAndReportsTheDirection) {
    Build(false);
    TouchAt(0, Began, {200, 200});
    // 25 pixels of a reach of 50 give a degree of 0.5. The next move is (60, 80) from the start,
    // 100 long, so the knob is cut back to (30, 40) while the direction is (0.6, 0.8).
    TouchAt(0, Moved, {225, 200});
    EXPECT_FLOAT_EQ(stick->joystickDegree, 0.5f);
    TouchAt(0, Moved, {260, 280});
    EXPECT_TRUE(Near(stick->arrow->GetAnchoredPosition(), {30, 40}));
    TouchAt(0, Ended, {260, 280});
    EXPECT_THAT(calls, ElementsAre("begin", "1.0 0.0", "0.6 0.8", "end"));
    // The release puts the knob back, but the degree keeps its last value.
    EXPECT_EQ(stick->arrow->GetAnchoredPosition(), Vector2());
    EXPECT_EQ(stick->joystickDegree, 1);

    // A reach of 0 must give 0, not the result of a division by it.
    stick->distance = 0;
    Tap({200, 200});
    EXPECT_EQ(stick->joystickDegree, 0);
}

TEST_F(Joystick, ShowsASeparateBaseUnderTheFingerOnACameraCanvas) {
    // The canvas is now drawn through a camera, so the base is in the right place only if the
    // touch is converted through that camera too.
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&SpawnCamera());
    Build(true);
    const GameObject& base = stick->joysticArea->GetGameObject();
    EXPECT_FALSE(base.IsActiveSelf());
    TouchAt(0, Began, {311, 127});
    EXPECT_TRUE(base.IsActiveSelf());
    EXPECT_TRUE(Near(ScreenCenterOf(base), {311, 127}, 0.01f));
    // Disabling during a touch hides the base but does not call `onJoystickEnd`.
    stick->SetEnabled(false);
    EXPECT_FALSE(base.IsActiveSelf());
    EXPECT_THAT(calls, ElementsAre("begin"));
}

TEST_F(Joystick, SurvivesItsOwnDestructionAndRemovesItselfWithoutARectangle) {
    Build(true);
    // This replaces the callback that records "begin", so an empty list means that neither an
    // update nor an end followed the destruction.
    stick->onJoystickBegin = [this] { pad.GetGameObject().DestroyNow(); };
    Drag({100, 100}, {200, 100});
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(Spawn(R"({"type": "JoystickListener"})").GetComponent<JoystickListener>(), nullptr);
}

// The camera shows 96 pixels for each unit, and a cube of one unit in the middle.
class WorldTouch : public testing::Test {
protected:
    WorldTouch() {
        Spawn(R"({"type": "BoxCollider"})").SetName("cube");
        listener.mainCamera = SpawnCamera();
        // Only z is recorded of the hit point: the cube's near face is at -0.5, as the camera
        // looks from z -10.
        listener.onClick = [this](GameObject* hit, float, float, float z) {
            calls.push_back(fmt::format("{} {:.1f}", hit->GetName(), z));
        };
        listener.onUIClick = [this](float x, float y) { calls.push_back(fmt::format("ui {} {}", x, y)); };
        listener.onMouseDown = [this] { calls.push_back("down"); };
        listener.onDragBegin = [this] { calls.push_back("begin"); };
        listener.onDrag = [this](float dx, float) { calls.push_back(fmt::format("drag {:.1f}", dx)); };
        listener.onDragEnd = [this] { calls.push_back("end"); };
    }

    // Emptying the list lets the next check see only what happened since this one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    const Vector2 middle{270, 480};
    InputListener& listener = SpawnAs<InputListener>(R"({"type": "InputListener"})");
    std::vector<std::string> calls;
};

TEST_F(WorldTouch, TapsCollidersUnlessUiIsInTheWay) {
    Tap(middle);
    EXPECT_THAT(Take(), ElementsAre("down", "end", "cube -0.5"));

    // A 2D hit reports z 0 although the object stands at z 3, and the cube nearer to the camera is
    // passed over.
    Spawn(R"({"type": "Transform", "localPosition": [0, 0, 3]}, {"type": "BoxCollider2D"})").SetName("flat");
    listener.usePhysics2D = true;
    Click(middle);
    EXPECT_THAT(Take(), ElementsAre("down", "end", "flat 0.0"));

    listener.mainCamera->SetEnabled(false);
    Tap(middle);
    EXPECT_THAT(Take(), IsEmpty());
    listener.mainCamera->SetEnabled(true);

    AddElement<Image>(MakeInteractiveCanvas(), {0, 0, 100, 100});
    RunFrames();
    // The touch starts on the image and ends over the collider. It stays a UI click at its
    // starting point, with no press or drag for the world.
    Drag({50, 60}, middle);
    EXPECT_THAT(Take(), ElementsAre("ui 50 60"));
}

TEST_F(WorldTouch, DragsPastTheThresholdWhileASecondFingerTapsAndAThirdIsIgnored) {
    TouchAt(0, Began, {174, 480});
    // 27 pixels are still within the threshold. The drag then reports the whole way from 174 to
    // 270, 96 pixels or one unit, and not just the part after the threshold.
    TouchAt(0, Moved, {201, 480});
    EXPECT_THAT(Take(), ElementsAre("down"));
    TouchAt(0, Moved, middle);
    TouchAt(1, Began, middle);
    TouchAt(2, Began, middle);
    // The second finger lifts far from the cube, yet the click hits it, so the place where a
    // finger came down counts. It adds no "down" of its own.
    TouchAt(1, Moved, {0, 0});
    TouchAt(1, Ended, {0, 0});
    TouchAt(0, Ended, middle);
    EXPECT_THAT(Take(), ElementsAre("begin", "drag -1.0", "cube -0.5", "end"));
}

TEST_F(WorldTouch, ForgetsAFingerThatLiftedUnseen) {
    // Either the listener or its camera is off when the finger lifts. If the old finger were still
    // remembered, the next one would not be the first and "down" would be missing.
    for (Component* off : std::initializer_list<Component*>{&listener, listener.mainCamera.Get()}) {
        TouchAt(0, Began, middle);
        off->SetEnabled(false);
        TouchAt(0, Ended, middle);
        off->SetEnabled(true);
        Take();
        Drag(middle, {366, 480}, 1);
        EXPECT_THAT(Take(), ElementsAre("down", "begin", "drag -1.0", "end"));
    }
}

TEST_F(WorldTouch, KeepsAFingerThatIsStillDownWhenEnabledAgain) {
    for (const TouchPhase phase : {Began, Moved, Stationary}) {
        TouchAt(0, Began, middle);
        EXPECT_THAT(Take(), ElementsAre("down")) << static_cast<int>(phase);
        if (phase == Moved) TouchAt(0, Moved, {280, 480});
        if (phase == Stationary) RunFrames();
        // Makes sure the finger really is in the phase this round is meant for.
        ASSERT_EQ(Input::GetTouches()[0].phase, phase);
        listener.SetEnabled(false);
        listener.SetEnabled(true);
        // The finger is taken up again without a second "down", and its lifting gives "end" but no
        // click on the cube.
        TouchAt(0, Ended, middle);
        EXPECT_THAT(Take(), ElementsAre("end")) << static_cast<int>(phase);
    }

    // Another finger that has just come down under the same number is not the one that lifted unseen.
    TouchAt(0, Began, middle);
    listener.SetEnabled(false);
    TouchAt(0, Ended, middle);
    TouchAt(0, Began, middle);
    listener.SetEnabled(true);
    TouchAt(0, Ended, middle);
    // The one call comes from the first finger; the second came down while the listener was off,
    // so its lifting is not reported.
    EXPECT_THAT(Take(), ElementsAre("down"));
}

TEST_F(WorldTouch, AHandlerMayDestroyTheCamera) {
    // With the camera gone, the drag that was about to be reported and its end are both dropped.
    listener.onDragBegin = [this] { listener.mainCamera->GetGameObject().DestroyNow(); };
    Drag(middle, {400, 480});
    EXPECT_THAT(Take(), ElementsAre("down"));
}

}  // namespace

}  // namespace veltrane::test

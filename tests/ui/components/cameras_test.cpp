/*
 * Checks the components that move a camera, follow something through cameras, or show a camera's
 * picture in an image. The scroll tests share a fixture with an orthographic camera and steer it
 * by calls and by simulated touches, then compare its x position with values worked out from the
 * bounds and the size of the view. The remaining tests spawn their own objects. Several of them
 * call a component between frames on purpose, to tell what happens at once from what needs a
 * frame.
 */
#include <gmock/gmock.h>

#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/pointer/pointer.h"
#include "support/screen/screen.h"
#include "support/world/spawn.h"
#include "ui/cameras/camera_scroll_control.h"
#include "ui/cameras/followers.h"
#include "ui/cameras/raw_image_camera.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using enum TouchPhase;

// 96 pixels are one unit, and the centre of the view may go from -10 to 10.
class CameraScroll : public testing::Test {
protected:
    CameraScroll() { scroll.lookAt = GameObject::Create("Origin").GetTransform(); }

    float X() const { return camera.GetTransform().GetPosition().x; }

    // The view is 540 pixels or 5.625 units wide, so its centre stays 2.8125 units inside the
    // bounds: 12.8125 - 2.8125 = 10. `scroll` is looked up on this camera and must be declared
    // after it.
    Camera& camera = SpawnCamera(R"({"type": "CameraScrollControl", "_camera": ".",
                                     "minBound": [-12.8125, 0], "maxBound": [12.8125, 0]})");
    CameraScrollControl& scroll = *camera.GetComponent<CameraScrollControl>();
};

TEST_F(CameraScroll, ScrollsWithinTheBoundsEvenBeforeItsFirstFrame) {
    std::vector<float> reported;
    scroll.onProgressChange = [&](float progress) { reported.push_back(progress); };
    scroll.smooth = true;
    scroll.UpdateImmediate();
    // Progress 0.75 of the way from -10 to 10 is 5. The position -99 is then cut to -10, which is
    // progress 0, while y and z stay as they were. Even with `smooth` set the camera jumps, and
    // the later frames report nothing more.
    EXPECT_TRUE(scroll.ScrollTo(0.75f));
    EXPECT_EQ(X(), 5);
    EXPECT_TRUE(scroll.ScrollToPosition({-99, 7, 7}));
    RunFrames(3);
    EXPECT_EQ(camera.GetTransform().GetPosition(), Vector3(-10, 0, -10));
    EXPECT_THAT(reported, ElementsAre(0.5f, 0.75f, 0));

    // In perspective the view is measured at the distance of `lookAt`: 10 units away at 90
    // degrees, half the height is 10 and half the width 10 * 270 / 480 = 5.625.
    camera.orthographic = false;
    camera.fieldOfView = 90;
    scroll.ScrollTo(1);
    EXPECT_NEAR(X(), 12.8125f - 5.625f, 1e-3);
    // Bounds too narrow for the view put the camera at 0, not at their own middle of 1.
    scroll.minBound = scroll.maxBound = {1, 1};
    scroll.ScrollTo(1);
    EXPECT_EQ(X(), 0);
}

TEST_F(CameraScroll, FollowsTheFingerThenCoastsUntilTouched) {
    RunFrames(2);
    Press({500, 480});
    // Moving the finger 96 pixels to the left takes the camera one unit to the right. While the
    // finger holds it, `ScrollTo` is refused.
    SlideTo({404, 480});
    EXPECT_NEAR(X(), 1, 1e-3);
    EXPECT_FALSE(scroll.ScrollTo(0));
    RunFrames(1, 0);
    Release();
    RunFrames(3);
    EXPECT_GT(X(), 1.2f);
    Tap({100, 100});
    EXPECT_EQ(scroll.GetVelocity(), Vector2());

    scroll.ScrollTo(0.5f);
    // At a constant 10 units a second the camera would reach the bound at 10 within the two
    // seconds; slowing down leaves it near 4.5.
    scroll.SetVelocity({10, 0});
    RunFor(2);
    EXPECT_NEAR(X(), 4.5f, 0.15f);
}

TEST_F(CameraScroll, GivesAtABoundAndComesToRestOnIt) {
    for (const bool smooth : {false, true}) {
        scroll.smooth = smooth;
        scroll.ScrollTo(1);
        RunFrames(2);
        TouchAt(0, Began, {500, 480});
        // Two moves of half a unit each give only 0.75 beyond the bound, and however far the
        // finger goes, the camera stops 1 unit beyond.
        TouchAt(0, Moved, {452, 480});
        TouchAt(0, Moved, {404, 480});
        RunFrames();
        EXPECT_NEAR(X(), 10.75f, 1e-3);
        TouchAt(0, Moved, {0, 480});
        EXPECT_EQ(X(), 11);
        TouchAt(0, Ended, {0, 480});
        RunFor(1.5);
        // Watching 100 frames catches a camera that swings around the bound or creeps away after
        // reaching it.
        for (int frame = 0; frame < 100; ++frame, RunFrames()) ASSERT_NEAR(X(), 10, 1e-3) << smooth;
    }
}

TEST_F(CameraScroll, NeverSpeedsUpBeyondABound) {
    // With a margin of 0.25 the start at 10.1 lies within the elastic range, with 0 it lies
    // outside.
    for (const float margin : {0.25f, 0.0f}) {
        scroll.elasticDistance = margin;
        camera.GetTransform().SetPosition({10.1f, 0, -10});
        scroll.SetVelocity({5, 0});
        RunFrames(2);
        EXPECT_LT(scroll.GetVelocity().x, 5);
        RunFor(3);
        EXPECT_NEAR(X(), 10, 1e-3);
    }
}

TEST_F(CameraScroll, ADragEndsWhenTheFingerLiftsWhileHiddenAndAHandlerMayDestroyTheRig) {
    RunFrames(2);
    Press({500, 480});
    SlideTo({404, 480});
    camera.GetGameObject().SetActive(false);
    Release();
    RunFrames();
    camera.GetGameObject().SetActive(true);
    // `ScrollTo` is refused during a drag, so its success shows that the unseen release ended this
    // one.
    EXPECT_TRUE(scroll.ScrollTo(0));

    // After the handler has run, `camera` and `scroll` refer to destroyed objects; the handle can
    // still be asked, so this has to come last.
    const Handle<GameObject> rig = camera.GetGameObject();
    scroll.onProgressChange = [&](float) { rig->DestroyNow(); };
    Drag({500, 480}, {100, 480});
    EXPECT_FALSE(rig);
}

TEST(Followers, ProjectBetweenCamerasAndHideWhatIsBehind) {
    auto& follower = SpawnAs<TransformFollower>(
        R"({"type": "TransformFollower", "targetPosition": [1, 2, 3], "offset": [0, 1, 0], "ignoreZ": true})");
    const Transform& own = follower.GetTransform();
    RunFrames();
    EXPECT_EQ(own.GetPosition(), Vector3(1, 3, 0));

    follower.targetCamera = SpawnCamera();
    follower.selfCamera = SpawnCamera();
    follower.selfCamera->orthographicSize = 50;
    follower.autoUpdate = false;
    RunFrames();
    EXPECT_EQ(own.GetPosition(), Vector3(1, 3, 0));
    // The target's y of 3 in a view of size 5 becomes 30 in one of size 50. By the same factor x
    // would be 10, but it is left at 1.
    follower.ForceUpdate(true, false, false);
    EXPECT_TRUE(Near(own.GetPosition(), {1, 30, 3}));

    follower.target = GameObject::Create("Behind").GetTransform();
    // The camera stands at z -10, so a target at -11 is behind it and the follower is moved far
    // out of sight.
    follower.target->SetPosition({0, 0, -11});
    follower.SimpleUpdate();
    EXPECT_EQ(own.GetPosition(), Vector3(-10000));
}

TEST(Followers, AMinimapMarkerIsPlacedAsSoonAsItIsEnabled) {
    const GameObject& map = Spawn("", R"(
        {"name": "Hero", "components": [{"type": "Transform", "localPosition": [5, 5, 0]}]},
        {"name": "Foe", "components": [{"type": "Transform", "localPosition": [15, 5, 0]}]},
        {"name": "Dot", "components": [
            {"type": "MinimapFollower", "heroTrans": "Hero", "targetTrans": "Foe", "remapScale": 0.1}]})");
    // The foe is 10 units from the hero, scaled by 0.1 to 1. With the hero gone before the first
    // frame, the marker can have its place only from being enabled.
    map.FindChild("Hero")->DestroyNow();
    RunFrames();
    EXPECT_TRUE(Near(map.FindChild("Dot")->GetTransform().GetLocalPosition(), {1, 0, 0}));
}

TEST(CameraPicture, FollowsTheSizeOfItsImageWithinTheLimit) {
    auto& image = AddElement<RawImage>(MakeCanvas(), {0, 0, 100, 100});
    Camera& camera = SpawnCamera(R"({"type": "RawImageCamera"})");
    camera.backgroundColor = {0, 1, 0};
    auto& picture = *camera.GetComponent<RawImageCamera>();
    picture.target = image;
    RunFrames();
    const Picture screen = DrawScreen();
    EXPECT_THAT(screen.At(50, 50), LooksLike({0, 1, 0}));
    EXPECT_THAT(screen.At(150, 50), testing::Not(LooksLike({0, 1, 0})));

    // Holding the first texture keeps its address from being used again, so equal pointers mean
    // that a fraction of a pixel made no new one.
    const Ref<Texture> first = image.GetTexture();
    image.GetRectTransform().SetSize({100.9f, 100});
    RunFrames();
    EXPECT_EQ(image.GetTexture(), first.Get());

    // Larger sizes shrink in proportion to a width of 1080, as 1500 x 1000 does by 0.72, and an
    // empty or negative size still gives one pixel.
    const std::pair<Vector2, Vector2> cases[] = {
        {{2160, 3840}, {1080, 1920}}, {{1500, 1000}, {1080, 720}}, {{0, -5}, {1, 1}}};
    for (const auto& [rect, pixels] : cases) {
        image.GetRectTransform().SetSize(rect);
        RunFrames();
        EXPECT_EQ(camera.targetTexture->GetSize(), pixels);
    }
    picture.SetEnabled(false);
    EXPECT_FALSE(image.GetTexture() || camera.targetTexture);

    SpawnCamera(R"({"type": "RawImageCamera", "format": "RGB565"})");
    EXPECT_THAT(TakeProblems(), ElementsAre("RenderTextureFormat must be Default"));
}

}  // namespace

}  // namespace veltrane::test

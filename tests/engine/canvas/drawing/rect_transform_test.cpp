/*
 * Checks how rectangles follow their parents and the canvas, when size listeners are told, and
 * which scale a canvas takes from the screen. SizeWatch records the size found at the time of a
 * notice and then runs an action, so a test can compare the list of notices or change the scene
 * from inside one. The screen size is shared state, so the scaler tests set it before they make
 * their canvas.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas_scaler.h"
#include "engine/scene/screen.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

struct SizeWatch : Component, RectSizeListener {
    void OnRectSizeChanged() override {
        sizes.push_back(RectTransform::Of(*this)->GetRect().Size());
        // The first test sets no action, so this relies on an empty Action doing nothing when it
        // is called.
        then();
    }
    std::vector<Vector2> sizes;
    Action then;
};

SizeWatch& Watch(const Component& component) { return component.GetGameObject().AddComponent<SizeWatch>(); }

TEST(RectTransform, FollowsItsAnchorsAndAnnouncesOnlySizeChanges) {
    RectTransform& parent = AddRect(MakeCanvas(), {0, 0, 200, 100});
    RectTransform& stretched = AddRect(parent, {});
    stretched.Stretch();
    // Insets of 10 on each side make this 180 by 80 in the 200 by 100 parent, and 280 by 80 once
    // the parent is 300 wide.
    stretched.SetOffsets({10, 10}, {-10, -10});
    RectTransform& pinned = AddRect(stretched, {-20, 0, 20, 20});
    // Both anchors sit in the lower right corner and span nothing, so a wider parent moves this
    // rect but leaves it 20 by 20.
    pinned.SetAnchorMin({1, 0});
    pinned.SetAnchorMax({1, 0});
    const SizeWatch &stretchedWatch = Watch(stretched), &pinnedWatch = Watch(pinned);

    parent.SetOffsetMax({300, 100});
    EXPECT_EQ(pinned.GetWorldCorners()[3], Vector3(290, 10, 0));
    // A move changes no size, and a size that is not a number must not reach the children, so
    // neither call may add to the lists.
    parent.SetAnchoredPosition({0, 0});
    parent.SetSizeDelta({NAN, 5});
    EXPECT_THAT(stretchedWatch.sizes, ElementsAre(Vector2(280, 80)));
    EXPECT_THAT(pinnedWatch.sizes, ElementsAre());
}

TEST(RectTransform, KeepsItsPlacementThroughReplacingCopyingAndReparenting) {
    RectTransform& parent = AddRect(MakeCanvas(), {0, 0, 200, 100});
    GameObject& object = GameObject::Create("plain", &parent.GetGameObject());
    object.GetTransform().SetLocalPosition({5, 6, 7});
    auto& rect = object.AddComponent<RectTransform>();
    EXPECT_EQ(rect.GetAnchoredPosition3D(), Vector3(5, 6, 7));

    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0, 1});
    EXPECT_EQ(RectTransform::Of(GameObject::Instantiate(object, &parent))->GetWorldCorners(),
              rect.GetWorldCorners());

    // With false the anchored position is kept instead of the place in the world, and the size is
    // worked out anew from the 400 by 400 parent.
    rect.SetParent(&AddRect(parent, {0, 0, 400, 400}), false);
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(rect.GetRect().Size(), Vector2(300, 300));
}

TEST(RectTransform, ListenerMayDestroyTheTree) {
    Canvas& canvas = MakeCanvas();
    RectTransform& child = AddRect(canvas, {});
    child.Stretch();
    RunFrames();
    const Handle<GameObject> root = canvas.GetGameObject();
    // The canvas is told before its child and takes the whole tree down in the middle of the
    // round, so the round must not go on to the child.
    Watch(canvas).then = [&] { root->DestroyNow(); };
    Watch(child).then = [] { ADD_FAILURE() << "told after its destruction"; };
    Screen::Resize(300, 300);
    RunFrames();
    EXPECT_FALSE(root);
}

TEST(CanvasScaler, ScalesByTheChosenSide) {
    Screen::Resize(1080, 960);
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    // Matching the width of 1080 gives 2 and matching the height of 960 gives 1. Halfway is the
    // geometric mean, the root of 2 * 1, not 1.5. Expand takes the smaller scale and Shrink the
    // larger; their match values would give the opposite result if they were heeded.
    const std::tuple<ScreenMatchMode, float, float> cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {ScreenMatchMode::Expand, 0, 1},
        {ScreenMatchMode::Shrink, 1, 2},
    };
    for (const auto& [mode, match, scale] : cases) {
        scaler.SetScreenMatchMode(mode);
        scaler.SetMatchWidthOrHeight(match);
        EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), scale);
        // The rect is in canvas units and the world corners are in screen pixels: at scale 2 the
        // width is 540 while the top stays at 960.
        EXPECT_FLOAT_EQ(canvas.GetRectTransform().GetRect().width, 1080 / scale);
        EXPECT_NEAR(canvas.GetRectTransform().GetWorldCorners()[2].y, 960, 0.01);
    }
}

TEST(CanvasScaler, ListenerHearsOfTheFirstSizingAndMayChangeTheScale) {
    Screen::Resize(1080, 960);
    GameObject& object = GameObject::Create("canvas");
    // Kept inactive until the scaler, the watch and its action are in place, since otherwise the
    // first sizing could pass unheard.
    object.SetActive(false);
    object.AddComponent<Canvas>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    SizeWatch& watch = Watch(scaler);
    // The first notice comes at scale 2 with 540 by 480. Matching the height then gives scale 1
    // and a second notice, in which the same call changes nothing, so the exchange ends there.
    watch.then = [&] { scaler.SetMatchWidthOrHeight(1); };
    object.SetActive(true);
    RunFrames(2);
    EXPECT_THAT(watch.sizes, ElementsAre(Vector2(540, 480), Vector2(1080, 960)));
}

}  // namespace
}  // namespace veltrane::test

/*
 * Drags, throws and scrolls two kinds of scroll view and checks where the content comes to rest.
 * Positions are anchored ones, so x gets smaller as later content comes into view. The snapping
 * view settles on slices once it has speed, the paging view on pages once it is released.
 */
#include <gmock/gmock.h>

#include "engine/content/layout.h"
#include "support/frames.h"
#include "support/pointer/scroll_scene.h"
#include "support/script/script_fixture.h"
#include "ui/scroll/orb_scroll_rect.h"
#include "ui/scroll/page_scroll_rect.h"

namespace veltrane::test {
namespace {

// Moves the content by exactly that much; the first move only starts the drag, and takes no time.
void Pull(Vector2 move) {
    // The 10 units from 240 to 250 start the drag. The button stays down at the end, so the caller
    // decides when to release.
    Input::FeedMouseMove({240, 240});
    Input::FeedMouseButton(MouseButton::Left, true);
    Input::FeedMouseMove({250, 250});
    RunFrames(2, 0);
    MoveMouse(Vector2(250) + move);
}

OrbScrollRect& MakeSnappingView() {
    auto& view = MakeScrollView<OrbScrollRect>({3000, 500});
    view.movementType = OrbScrollRect::MovementType::NoCross;
    // A third of the 3000 wide content makes slices of 1000.
    view.sliceSize = {1.0f / 3, 0};
    return view;
}

TEST(SnappingView, SettlesNearTheNearestSliceOnceItHasSpeed) {
    auto& view = MakeSnappingView();
    // At low speed the nearest slice wins even against the direction of travel: -1300 goes back to
    // -1000. A throw at 20000 carries the content on before it settles, and without speed it stays
    // where it was put.
    const std::array<float, 3> cases[] = {
        {-1300, -20, -1000}, {-1600, 20, -2000}, {-1400, -20000, -2000}, {-1300, 0, -1300}};
    for (const auto& [start, speed, end] : cases) {
        view.content->SetAnchoredPosition({start, 0});
        view.SetVelocity({speed, 0});
        RunFor(2);
        EXPECT_NEAR(view.content->GetAnchoredPosition().x, end, 1) << start;
        EXPECT_EQ(view.GetVelocity(), Vector2());
    }
}

TEST(SnappingView, StopsAtTheEdgeUnderTheFingerButSpringsBackFromTheWheel) {
    auto& view = MakeSnappingView();
    std::string calls;
    view.BeginDragCallback = [&] { calls += "begin "; };
    view.EndDragCallback = [&] { calls += "end"; };
    // The right button must start nothing, so the single "begin end" comes from the pull.
    Drag({400, 250}, {100, 250}, 5, MouseButton::Right);
    Pull({200, 0});
    // Read while the button is still down: the pull of 200 past the start is held back at once,
    // not after the release.
    EXPECT_EQ(view.content->GetAnchoredPosition().x, 0);
    Release();
    EXPECT_EQ(calls, "begin end");

    TurnWheel({250, 250}, {0, -100});
    // The wheel may push the content past the edge, here by more than 50, and the view brings it
    // back within a second.
    EXPECT_GT(view.content->GetAnchoredPosition().x, 50);
    RunFor(1);
    EXPECT_NEAR(view.content->GetAnchoredPosition().x, 0, 0.001f);
}

TEST(SnappingView, WorksFromALayoutAndFromScripts) {
    // The layout sets the content by the name of its object and uses the m_ names, while the
    // script reads the same settings without that prefix.
    const Ref<GameObject> layout = BuildLayout(R"({"name": "List", "components": [
        {"type": "OrbScrollRect", "m_Content": "Items", "m_Vertical": false, "m_MovementType": "NoCross",
         "m_DecelerationRate": 0.5, "sliceSize": [0.25, 0]}],
        "children": [{"name": "Items", "components": [{"type": "RectTransform", "sizeDelta": [500, 100]}]}]})");
    ScriptFixture script;
    script.SetGlobal("view", GameObject::Instantiate(*layout).GetComponent<OrbScrollRect>());
    script.Run(R"(
        view.onValueChanged = new Native.OrbScrollRect.ScrollRectEvent();
        view.onValueChanged.AddListener(at => globalThis.seen = at.x);
        view.horizontalNormalizedPosition = 1;)");
    RunFrames();
    EXPECT_EQ(script.Evaluate("[seen, view.content.anchoredPosition.x, view.vertical, view.movementType, "
                              "view.decelerationRate, view.minWidth, view.IsActive()]"),
              "1,-200,false,3,0.5,-1,true");
}

TEST(PagingView, RestsExactlyOnThePageInTheDirectionOfTheLastMoveAtAnyFrameRate) {
    auto& view = MakeScrollView<PageScrollRect>({2000, 500});
    view.inertia = false;
    // The last two aim at a page beyond the end, and pull past the start.
    const std::array<float, 3> cases[] = {
        {0, -130, -420}, {-600, 100, -420}, {-1300, -50, -1500}, {0, 100, 0}};
    // A coarse, a usual and a very fine frame: the easing must neither overshoot nor stop just
    // short, hence the exact comparison.
    for (const double frame : {0.2, 1.0 / 60, 0.001}) {
        for (const auto& [start, move, end] : cases) {
            view.content->SetAnchoredPosition({start, 0});
            Pull({move, 0});
            Release();
            RunFor(2, frame);
            EXPECT_EQ(view.content->GetAnchoredPosition().x, end) << start << " at " << frame;
        }
    }
}

TEST(PagingView, StaysOnAPageOfAFractionalStep) {
    auto& view = MakeScrollView<PageScrollRect>({500, 5000});
    view.inertia = false;
    view.content->SetAnchoredPosition({0, 1400});
    Pull({0, -100});
    Release();
    // Far longer than settling takes, so a rounding slip that moved the content on from page to
    // page would show.
    RunFor(10);
    EXPECT_EQ(view.content->GetAnchoredPosition().y, 1247);
}

TEST(PagingView, EnlargesItemsNearTheCentreAndSettlesAfterBeingHiddenInMidDrag) {
    auto& view = MakeScrollView<PageScrollRect>({2000, 500});
    std::vector<RectTransform*> items;
    for (const float x : {350, 500, 650}) items.push_back(&AddRect(*view.content, {x, 0, 0, 0}));
    // The pull leaves the items at 250, 400 and 550, which is 0, 150 and 300 from the centre of
    // the view. The extra 0.1 fades evenly over that distance, giving 1.1, 1.05 and 1.
    Pull({-100, 0});
    EXPECT_EQ(items[0]->GetLocalScale(), Vector3(1.1f, 1.1f, 0));
    EXPECT_FLOAT_EQ(items[1]->GetLocalScale().x, 1.05f);
    EXPECT_EQ(items[2]->GetLocalScale().x, 1);

    view.GetGameObject().SetActive(false);
    // The button comes up while the view is hidden, so the view cannot rely on seeing the drag
    // end; it must still settle on the next page when shown again.
    Release();
    view.GetGameObject().SetActive(true);
    RunFor(2);
    EXPECT_EQ(view.content->GetAnchoredPosition().x, -420);
}

}  // namespace
}  // namespace veltrane::test

/*
 * Drives a scroll view with a simulated pointer and checks where its content ends up. The fixture
 * holds content 2500 high in a view 500 high; tests press, slide or turn the wheel, step frames on
 * and read the content's offset. That offset runs from 0 at the top to 2000 at the end, while the
 * normalised position shared with a scrollbar runs from 1 down to 0.
 */
#include "engine/canvas/widgets/scroll_rect.h"

#include <gmock/gmock.h>

#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/layout_group.h"
#include "support/frames.h"
#include "support/pointer/scroll_scene.h"

namespace veltrane::test {
namespace {

class Scrolling : public testing::Test {
protected:
    float Offset() const { return view.content->GetAnchoredPosition().y; }

    // The first move only starts the drag.
    static void Pull(float distance, int frames = 5) {
        // The ten units up to 250 are spent on starting the drag, so a pull of -200 slides from
        // 250 to 50. The button stays down, and the caller must release it.
        Press({250, 240});
        MoveMouse({250, 250});
        SlideTo({250, 250 + distance}, frames);
    }

    Scrollbar& AddBar() {
        GameObject& object = AddElement<Image>(view, {480, 0, 20, 500}).GetGameObject();
        auto& bar = object.AddComponent<Scrollbar>();
        // Value 1 has to lie at the top, as it does in the view's normalised position.
        bar.SetDirection(TrackDirection::BottomToTop);
        bar.SetHandleRect(&AddRect(bar, {}));
        view.verticalScrollbar = bar;
        return bar;
    }

    ScrollRect& view = MakeScrollView<ScrollRect>({500, 2500});
};

TEST_F(Scrolling, EachMovementTypeTreatsTheEdgeInItsOwnWay) {
    // With inertia the unrestricted content would coast on after the release instead of resting at
    // -200.
    view.inertia = false;
    // The cases share one view, so the one that leaves its content away from 0 comes last.
    const std::tuple<MovementType, float, float> cases[] = {
        {MovementType::Clamped, 0, 0},
        {MovementType::Elastic, -90.164f, 0},
        {MovementType::Unrestricted, -200, -200},
    };
    for (const auto& [type, held, atRest] : cases) {
        view.movementType = type;
        Pull(-200);
        EXPECT_NEAR(Offset(), held, 0.01f);
        Release();
        RunFor(1);
        EXPECT_NEAR(Offset(), atRest, 0.001f);
        EXPECT_EQ(view.GetVelocity(), Vector2());
    }
}

TEST_F(Scrolling, AFlingCoastsUntilAPressStopsIt) {
    Pull(200, 10);
    Release();
    const float speed = view.GetVelocity().y;
    EXPECT_GT(speed, 800);
    // Frames of zero length must not change the speed: after the full second that follows, 0.135
    // of it is left.
    RunFrames(3, 0);
    RunFor(1);
    EXPECT_NEAR(view.GetVelocity().y, speed * 0.135f, 1);
    Press({250, 250});
    const float stoppedAt = Offset();
    RunFor(0.2);
    EXPECT_EQ(Offset(), stoppedAt);
    // The pull accounts for 200 of this; the rest was coasted.
    EXPECT_GT(stoppedAt, 500);
}

TEST_F(Scrolling, TheWheelAndTheBarMoveTheContentAndTheBarFollows) {
    const Scrollbar& bar = AddBar();
    std::vector<float> reported;
    view.onValueChanged->AddListener([&](Vector2 position) { reported.push_back(position.y); });
    view.scrollSensitivity = 100;
    RunFrames(3);
    // Five notches of 100 move 500 of the 2000, so the value is 1 - 0.25. The bar's size is 500 /
    // 2500.
    TurnWheel({250, 250}, {0, -5});
    EXPECT_EQ(Offset(), 500);
    EXPECT_EQ(bar.GetValue(), 0.75f);
    EXPECT_EQ(bar.GetSize(), 0.2f);
    // The handle is 100 long and covers 300 to 400. Centred on the press it covers 200 to 300,
    // which is 200 / 400 = 0.5 of its travel.
    Click({490, 250});
    EXPECT_EQ(Offset(), 1000);
    EXPECT_THAT(reported, testing::ElementsAre(1, 0.75f, 0.5f));
}

TEST_F(Scrolling, ABarThatIsNotNeededHidesAndGivesItsRoomToTheViewport) {
    const Scrollbar& bar = AddBar();
    view.viewport = AddRect(view, {0, 0, 500, 500});
    view.content->SetParent(view.viewport.Get(), false);
    view.verticalScrollbarVisibility = ScrollbarVisibility::AutoHideAndExpandViewport;
    view.verticalScrollbarSpacing = 5;
    for (const float height : {2500, 100, 2500}) {
        view.content->SetSizeDelta({500, height});
        RunFrames(2);
        EXPECT_EQ(bar.IsActiveAndEnabled(), height > 500);
        // The bar takes 20 and the spacing 5.
        EXPECT_EQ(view.viewport->GetRect().width, height > 500 ? 475 : 500);
    }
}

TEST_F(Scrolling, ScrollingToTheEndCountsItemsJustAddedAndRebuildsNoMesh) {
    GameObject& content = view.content->GetGameObject();
    content.AddComponent<VerticalLayoutGroup>().childControlHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int item = 0; item < 100; ++item) AddElement<Image>(*view.content, {0, 0, 500, 50});
    // No frame has run since the items were added, so the call itself must bring the layout up to
    // date: 100 * 50 - 500 = 4500.
    view.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Offset(), 4500);
    RunFrames();
    const uint64_t rebuilds = Graphic::GetRebuildCount();
    Pull(-200);
    EXPECT_EQ(Offset(), 4300);
    EXPECT_EQ(Graphic::GetRebuildCount(), rebuilds);
}

TEST_F(Scrolling, SurvivesAnEmptyViewAndTheLossOfItsContent) {
    Pull(-100);
    // The drag is still held here. With both sizes 0 there is no range to divide by, yet the
    // results must stay finite.
    RectTransform::Of(view)->SetSize({0, 0});
    view.content->SetSize({0, 0});
    MoveMouse({250, 10});
    EXPECT_TRUE(IsFinite(view.GetNormalizedPosition()) && IsFinite(view.GetVelocity()));
    view.content->GetGameObject().DestroyNow();
    MoveMouse({250, 20});
    Release();
    view.SetNormalizedPosition({1, 1});
    EXPECT_EQ(view.GetNormalizedPosition(), Vector2());
}

}  // namespace
}  // namespace veltrane::test

/*
 * Checks how layout groups share out space, place their children and follow changes to them. The
 * tests build small canvases, let a frame or a forced rebuild do the layout, and compare the
 * resulting screen rectangles with sums worked out by hand. Children start with sizes that differ
 * from the expected result wherever the group is meant to control them.
 */
#include <gmock/gmock.h>

#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/text.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

// From the lower left corner of the screen.
Rect PlaceOf(const Component& component) {
    // Corners 0 and 2 lie diagonally opposite, so the two are enough to span the rectangle.
    const auto corners = RectTransform::Of(component)->GetWorldCorners();
    return Rect::FromCorners(corners[0], corners[2]);
}

LayoutElement& AddCell(const Component& parent, float min, float preferred, float flexible) {
    // The size of 7 is a leftover that the group must replace; it matches none of the expected
    // sizes.
    auto& cell = AddElement<LayoutElement>(parent, {0, 0, 7, 7});
    cell.minWidth = min;
    cell.preferredWidth = preferred;
    cell.flexibleWidth = flexible;
    cell.preferredHeight = 20;
    return cell;
}

TEST(Layout, ARowGivesMinimumThenPreferredThenFlexibleSizes) {
    auto& row = AddElement<HorizontalLayoutGroup>(MakeCanvas(), {0, 0, 100, 100});
    row.padding = {.left = 5, .right = 5, .top = 10};
    row.spacing = 10;
    const auto &first = AddCell(row, 20, 60, 1), &second = AddCell(row, 40, 120, 3);

    // Padding and spacing take 20. Width 140 leaves 120, halfway between the minimum sum 60 and
    // the preferred sum 180, so the cells get 40 and 80. Width 240 leaves 40 to spare, split 1 to
    // 3 into 70 and 150. At 50 the minimum sizes hold although they do not fit.
    const std::array<float, 3> cases[] = {{50, 20, 40}, {140, 40, 80}, {200, 60, 120}, {240, 70, 150}};
    for (const auto& [width, firstWidth, secondWidth] : cases) {
        RectTransform::Of(row)->SetOffsets({0, 0}, {width, 100});
        RunFrames();
        // The cells hang from the top: 100 - 10 padding - 20 height = 70.
        const float left = PlaceOf(row).x, bottom = PlaceOf(row).y + 70;
        EXPECT_EQ(PlaceOf(first), (Rect{left + 5, bottom, firstWidth, 20})) << width;
        EXPECT_EQ(PlaceOf(second), (Rect{left + 15 + firstWidth, bottom, secondWidth, 20})) << width;
    }
}

TEST(Layout, AGroupFollowsChildrenThatHideResizeLeaveOrOptOut) {
    auto& column = AddElement<VerticalLayoutGroup>(MakeCanvas(), {0, 0, 100, 100});
    // The children keep their own sizes, and the group just positions them.
    column.childControlWidth = column.childControlHeight = false;
    column.childAlignment = TextAnchor::LowerRight;
    const RectTransform& top = AddRect(column, {0, 0, 10, 10});
    RectTransform &hidden = AddRect(column, {0, 0, 10, 1}), &resized = AddRect(column, {0, 0, 10, 2}),
                  &gone = AddRect(column, {0, 0, 10, 4});
    const auto place = [&] {
        // Layout happens during the frame, so a change is visible after one has run.
        RunFrames();
        return PlaceOf(top).Min();
    };
    // x is 100 - 10 = 90. y is the height of what lies below: 1 + 2 + 4 = 7, and each change that
    // follows alters this sum.
    EXPECT_EQ(place(), Vector2(90, 7));
    hidden.GetGameObject().SetActive(false);
    EXPECT_EQ(place(), Vector2(90, 6));
    resized.SetSize({10, 20});
    EXPECT_EQ(place(), Vector2(90, 24));
    gone.GetGameObject().DestroyNow();
    EXPECT_EQ(place(), Vector2(90, 20));
    resized.GetGameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    EXPECT_EQ(place(), Vector2(90, 0));
}

TEST(Layout, AFittedColumnGrowsWithWrappedTextInOnePassWhoeverSizesTheText) {
    for (const bool groupSizesText : {true, false}) {
        auto& column = AddElement<VerticalLayoutGroup>(MakeCanvas(), {0, 0, 100, 100});
        column.childControlHeight = groupSizesText;
        column.GetGameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        // At its initial width of 1000 the long text could pass for a single line, so its height
        // must be measured after the column has set its width.
        auto& label = AddElement<Text>(column, {0, 0, 1000, 5});
        if (!groupSizesText)
            label.GetGameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        label.SetText("one");
        RunFrames();
        const float lineHeight = PlaceOf(column).height;
        EXPECT_EQ(lineHeight, label.GetPreferredHeight());

        label.SetText("a text that is far too long for a single line of this column");
        // Rebuilds once without running a frame, so width and the height that depends on it must
        // both settle in this call.
        LayoutRebuilder::ForceRebuildLayoutImmediate(column.GetTransform());
        EXPECT_GT(PlaceOf(column).height, 2 * lineHeight);
        // Column and text must match in both rounds, whether the group or the text's own fitter
        // sets the text's height.
        EXPECT_EQ(PlaceOf(column), PlaceOf(label));
    }
}

}  // namespace
}  // namespace veltrane::test

/*
 * Checks how layout components react when the screen changes shape. The helpers put a fixer on a
 * scaled canvas with named children, resize the screen and run a frame, after which the tests
 * compare anchors, sizes and the scaler's match value. The expected numbers follow from the
 * reference shape of 9:16: a narrower screen is matched by width (0), others by height (1), and on
 * a wider one the content keeps to a middle column.
 */
#include <gmock/gmock.h>

#include "engine/scene/screen.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/world/spawn.h"
#include "ui/fixers/ui_black.h"
#include "ui/fixers/ui_fixer.h"
#include "ui/fixers/ui_safe_area_fixer.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

// The reference resolution is 540 × 960.
template <class Fixer>
Fixer& SpawnOnCanvas(const std::string& fixer, std::initializer_list<const char*> elements) {
    // Each name becomes a plain child rectangle, so that the fields in the fixer's JSON can refer
    // to it by name. An empty list gives a canvas without children.
    std::string children;
    for (const char* name : elements) {
        children += fmt::format(R"({}{{"name": "{}", "components": [{{"type": "RectTransform"}}]}})",
                                children.empty() ? "" : ",", name);
    }
    return SpawnAs<Fixer>(R"({"type": "Canvas"}, {"type": "CanvasScaler"}, )" + fixer, children);
}

float MatchOf(const Component& fixer) { return fixer.GetComponent<CanvasScaler>()->GetMatchWidthOrHeight(); }

// Packed as left, bottom, right, top, in shares of the parent.
Vector4 AnchorsOf(const Handle<RectTransform>& rect) { return {rect->GetAnchorMin(), rect->GetAnchorMax()}; }

// Margins that are not given go back to zero, and the frame lets the fixers notice the new size.
void Resize(int32_t width, int32_t height, RectOffset margins = {}) {
    Screen::Resize(width, height, margins);
    RunFrames();
}

TEST(Fixer, ScalesByTheTighterSideAndNarrowsItsBars) {
    auto& fixer = SpawnOnCanvas<UIFixer>(R"({"type": "UIFixer", "cutTop": "Top", "cutTopLeft": "Left"})",
                                         {"Top", "Left"});
    RectTransform& bar = AddRect(fixer, {0, 0, 500, 200});
    fixer.AddCutTransform(&bar);
    fixer.AddCutTransform(nullptr);
    // The bar's width is its height times the screen's ratio: 200 * 540 / 960 = 112.5, and 90 at
    // 540 x 1200. At 768 x 1024 the ratio stops at the reference's 0.5625, so it is 112.5 again
    // and not 150.
    EXPECT_FLOAT_EQ(bar.GetRect().width, 112.5f);

    const struct {
        int32_t width, height;
        float match, barWidth, sideWidth;
    } cases[] = {{540, 960, 1, 112.5f, 5}, {540, 1200, 0, 90, 5}, {768, 1024, 1, 112.5f, 14.375f}};
    for (const auto& expected : cases) {
        Resize(expected.width, expected.height);
        EXPECT_EQ(MatchOf(fixer), expected.match);
        EXPECT_EQ(fixer.cutTop->GetGameObject().IsActiveSelf(), expected.match == 1);
        EXPECT_NEAR(bar.GetRect().width, expected.barWidth, 1e-3);
        EXPECT_NEAR(fixer.cutTopLeft->GetRect().width, expected.sideWidth, 1e-3);
    }
    fixer.autoFixRadioCutWidth = false;
    fixer.AddCutTransform(&bar);
    EXPECT_EQ(fixer.cutTransformList.size(), 2u);
}

TEST(SafeAreaFixer, AnchorsTheContentAndFillsTheMargins) {
    auto& fixer = SpawnOnCanvas<UISafeAreaFixer>(
        R"({"type": "UISafeAreaFixer", "safeAreaTransform": "Content", "bounds": "Strips", "leftBound": "L",
            "rightBound": "R", "topBound": "T", "bottomBound": "B", "useSafeAreaRatioLitmit": true})",
        {"Content", "Strips", "L", "R", "T", "B"});
    EXPECT_EQ(AnchorsOf(fixer.safeAreaTransform), Vector4(0, 0, 1, 1));
    EXPECT_FALSE(fixer.bounds->IsActiveSelf());

    // A margin of 240 out of 2400 pixels is 0.1, so the top strip covers 0.9 to 1. The other sides
    // have no margin and are logged as not shown.
    Resize(1080, 2400, {.top = 240});
    EXPECT_TRUE(fixer.bounds->IsActiveSelf());
    EXPECT_TRUE(Near(AnchorsOf(fixer.topBound), {0, 0.9f, 1, 1}));
    EXPECT_EQ(MatchOf(fixer), 0);
    fixer.LogInfo();
    EXPECT_THAT(TakeInfos(), ElementsAre("safeArea show topBound:True", "safeArea show bottomBound:False",
                                         "safeArea show leftBound:False", "safeArea show rightBound:False"));

    // At a height of 2048, 9:16 allows a width of 1152, which is 0.75 of 1536. The rest is shared
    // by both sides, 0.125 each.
    Resize(1536, 2048);
    EXPECT_EQ(AnchorsOf(fixer.safeAreaTransform), Vector4(0.125f, 0, 0.875f, 1));
    EXPECT_EQ(AnchorsOf(fixer.rightBound), Vector4(0.875f, 0, 1, 1));
    EXPECT_EQ(MatchOf(fixer), 1);

    // The callback runs before the area is worked out, so a switch made in it already counts for
    // the same change.
    fixer.onChangeBefore = [&] { fixer.useCustomSafeArea = true; };
    Resize(540, 960);
    EXPECT_EQ(AnchorsOf(fixer.safeAreaTransform), Vector4()) << "the custom area is empty";
    // The handler destroys the fixer in the middle of its own update, so nothing may use `fixer`
    // after this resize.
    fixer.onChangeBefore = [&] { fixer.GetGameObject().DestroyNow(); };
    Resize(540, 1200);
}

TEST(AutoRatioSize, CoversItsParentOrTakesItsHeight) {
    // The art keeps a ratio of 13:6. At a height of 750 it is 1625 wide and covers 1334; at 1000
    // it would be 2166.667, short of 2600, so "Auto" goes by the width and gets a height of 1200.
    // "Height" accepts the gap.
    const std::tuple<const char*, const char*, Vector2> cases[] = {
        {"1334, 750", "Auto", {1625, 750}},
        {"2600, 1000", "Auto", {2600, 1200}},
        {"2600, 1000", "Height", {2166.667f, 1000}},
        {"0, 0", "Auto", {0, 0}},
    };
    for (const auto& [parent, mode, size] : cases) {
        const GameObject& object = Spawn(
            fmt::format(R"({{"type": "RectTransform", "sizeDelta": [{}]}})", parent),
            fmt::format(R"({{"name": "Art", "components": [{{"type": "UIAutoRatioSize", "mode": "{}"}}]}})",
                        mode));
        EXPECT_TRUE(Near(RectTransform::Of(*object.FindChild("Art"))->GetRect().Size(), size)) << parent;
    }
}

TEST(Black, NarrowsToTheReferenceWidthAlsoWhenItJoinsLate) {
    auto& fixer = SpawnOnCanvas<UIFixer>(R"({"type": "UIFixer"})", {});
    // The screen changes before the panel exists, so the panel has to take its size on joining.
    // The canvas is 720 x 960 units here, of which it covers 540.
    Resize(768, 1024);
    const RectTransform& panel = *RectTransform::Of(AddElement<UIBlack>(fixer, {5, 5, 10, 10}));
    EXPECT_TRUE(Near(panel.GetRect().Size(), {540, 960}));
    Resize(540, 1200);
    EXPECT_TRUE(Near(panel.GetRect().Size(), {540, 1200}));
}

TEST(CameraRect, NarrowsOnlyOnAWideScreen) {
    const Camera& camera = SpawnCamera(R"({"type": "CameraRectControl"})");
    Resize(1536, 2048);
    EXPECT_EQ(camera.rect, (Rect{0.125f, 0, 0.75f, 1}));
    // The second size also shows that a narrowed camera gets its full rectangle back.
    Resize(1080, 2400);
    EXPECT_EQ(camera.rect, (Rect{0, 0, 1, 1}));
}

}  // namespace

}  // namespace veltrane::test

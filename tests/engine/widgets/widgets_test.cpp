/*
 * Puts a button, a toggle or a slider on the same 200 by 40 image and works it with simulated
 * clicks, drags and keys. The fixture builds the canvas, the image and its object in that order,
 * since each is made from the one before. Listeners gather what a widget reports, so a missing or
 * repeated report shows up as well as a wrong state.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/toggle.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

class Widgets : public testing::Test {
protected:
    Canvas& canvas = MakeInteractiveCanvas();
    Image& back = AddElement<Image>(canvas, {100, 100, 200, 40});
    GameObject& object = back.GetGameObject();
    const Vector2 inside{150, 120};
};

TEST_F(Widgets, AButtonAnswersTheLeftButtonAndReturnUnlessLocked) {
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick->AddListener([&] { ++clicks; });
    Press(inside);
    EXPECT_EQ(back.GetCanvasRenderer().GetTint(), button.GetColors().pressedColor);
    Release();
    PressKey(KeyCode::Return);
    EXPECT_EQ(clicks, 2);

    // Three clicks that must not count: the wrong button, the button's own lock, and a lock
    // inherited from a group on the canvas. The own lock is lifted first so that the group is
    // tested alone.
    Click(inside, MouseButton::Right);
    button.SetInteractable(false);
    Click(inside);
    EXPECT_EQ(back.GetCanvasRenderer().GetTint(), button.GetColors().disabledColor);
    button.SetInteractable(true);
    canvas.GetGameObject().AddComponent<CanvasGroup>().interactable = false;
    Click(inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, AToggleShowsItsMarkAndReportsOnlyChanges) {
    auto& toggle = object.AddComponent<Toggle>();
    auto& mark = AddElement<Image>(back, {0, 0, 40, 40});
    toggle.SetGraphic(&mark);
    std::vector<bool> reported;
    toggle.onValueChanged->AddListener([&](bool on) { reported.push_back(on); });
    EXPECT_EQ(mark.GetCanvasRenderer().GetAlpha(), 0);
    Click(inside);
    // It is already on after the click, so this adds no report.
    toggle.SetIsOn(true);
    EXPECT_EQ(mark.GetCanvasRenderer().GetAlpha(), 1);
    Click(inside);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_THAT(reported, ElementsAre(true, false));
}

TEST_F(Widgets, ASliderJumpsToAPressFollowsADragAndKeepsToItsRange) {
    auto& slider = object.AddComponent<Slider>();
    RectTransform &fill = AddRect(back, {}), &handle = AddRect(back, {-30, 0, 60, 0});
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> reported;
    slider.onValueChanged->AddListener([&](float value) { reported.push_back(value); });

    // The track runs from x 100 to 300, 20 units a step: 103 / 20 = 5.15 rounds to 5.
    Click({203, 120});
    EXPECT_EQ(fill.GetRect().width, 100);
    // Grabbed off its centre, the handle stays put until it is moved.
    Drag({225, 120}, {265, 120}, 1);
    // The handle was held 25 right of its centre, so 265 put the centre at 240, which is 7. This
    // drag goes past the end and stops at 10.
    Drag({240, 120}, {500, 120}, 1);
    // Lowering the maximum pulls the value from 10 to 4 and reports it; the NaN after it changes
    // nothing.
    slider.SetMaxValue(4);
    slider.SetValue(std::nanf(""));
    slider.SetDirection(TrackDirection::RightToLeft);
    // Counted from the right, 50 of 200 is a quarter of 4, so the fill covers 250 to 300.
    Click({250, 120});
    EXPECT_THAT(reported, ElementsAre(5, 7, 10, 4, 1));
    EXPECT_EQ(fill.GetWorldCorners()[0].x, 250);

    // The range is now empty, and the normalised value must be 0 rather than 0 / 0.
    slider.SetMaxValue(0);
    Click(inside);
    EXPECT_EQ(slider.GetNormalizedValue(), 0);
}

TEST_F(Widgets, ACopiedSliderKeepsAValueOutsideTheDefaultRange) {
    auto& slider = object.AddComponent<Slider>();
    slider.SetMaxValue(50);
    slider.SetValue(20);
    // A copy that limited the value before it had taken over the maximum of 50 would lose the 20.
    EXPECT_EQ(GameObject::Instantiate(object, &canvas.GetTransform()).GetComponent<Slider>()->GetValue(), 20);
}

}  // namespace
}  // namespace veltrane::test

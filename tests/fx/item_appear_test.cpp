/*
 * Drives an ItemAppearEffect on a rect of 200 by 100 and watches its anchored position, its scale
 * and the alpha of a child image. Set starts the glide to the resting place, and presses have no
 * effect before it. Calls and frames alternate, so a value is read at a known moment of a
 * movement.
 */
#include "fx/effects/item_appear_effect.h"
#include "support/frames.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

class ItemAppear : public testing::Test {
protected:
    float Alpha() const {
        return effect.GetGameObject().FindChild("Icon")->GetComponent<CanvasRenderer>()->GetAlpha();
    }

    // Members are initialised in the order of their declaration, so effect has to stay above rect.
    ItemAppearEffect& effect = SpawnAs<ItemAppearEffect>(
        R"({"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "ItemAppearEffect"})",
        R"({"name": "Icon", "components": [{"type": "Image"}]})");
    RectTransform& rect = *RectTransform::Of(effect);
    const Ref<PointerEventData> event = Make<PointerEventData>();
};

TEST_F(ItemAppear, WaitsInvisibleThenFadesInWithTheDistanceLeft) {
    // The second argument picks the axis: 0 takes the -1 from the direction, and the item waits 30
    // units against it, at x 30.
    effect.Set(0.1f, 0, 1.2f, 30, {-1, 1});
    RunFor(0.08);
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(30, 0));
    EXPECT_EQ(Alpha(), 0);

    RunFor(1);
    const float x = rect.GetAnchoredPosition().x;
    EXPECT_NEAR(x, 15, 1);
    EXPECT_NEAR(Alpha(), 1 - x / 30, 0.003);

    // Stopping leaves the item where it is but shows it in full.
    effect.Stop();
    RunFor(1);
    EXPECT_EQ(rect.GetAnchoredPosition().x, x);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(ItemAppear, ArrivesWithinSecondsAtAnyFrameRateAndOffset) {
    for (const auto& [framesPerSecond, offset] : {std::pair{60.0, 30.0f}, {120, 30}, {60, 20}, {60, 0}}) {
        effect.Set(0, 1, 1.2f, offset, {0, 1});
        RunFor(3.5, 1 / framesPerSecond);
        // The comparison is exact, so the glide has to land on its target and not just come near
        // it.
        EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(0)) << framesPerSecond << " " << offset;
        EXPECT_EQ(Alpha(), 1) << framesPerSecond << " " << offset;
    }
}

TEST_F(ItemAppear, ShrinksAboutItsCentreWhilePressedOnceItIsSet) {
    effect.OnPointerDown(*event);
    RunFor(0.2);
    EXPECT_EQ(rect.GetLocalScale(), Vector3(1));

    effect.Set(0, 1, 1, 0, {});
    effect.OnPointerDown(*event);
    RunFrames(1, 0.075);
    // Half of a swing of 0.15 s from 1 to 0.93. At its end the rect has lost 14 by 7 units, and
    // the shift by half of that keeps the centre in place.
    EXPECT_TRUE(Near(rect.GetLocalScale(), Vector3(0.965f)));
    RunFrames(1, 0.08);
    EXPECT_TRUE(Near(rect.GetAnchoredPosition(), {7, -3.5f}));
    effect.OnPointerUp(*event);
    RunFrames(1, 0.16);
    EXPECT_EQ(rect.GetLocalScale(), Vector3(1));

    // Already beyond the end of the swing.
    rect.SetLocalScale(Vector3(1.2f));
    effect.OnPointerUp(*event);
    // Even a frame of no length has to bring the scale back to exactly 1.
    RunFrames(1, 0);
    EXPECT_EQ(rect.GetLocalScale(), Vector3(1));
}

TEST_F(ItemAppear, RefusesWhatItCannotGlide) {
    // Refused are an axis above 1, an offset that is not a number and an object without a
    // RectTransform.
    EXPECT_THROW(effect.Set(0, 2, 1, 30, {0, 1}), Error);
    EXPECT_THROW(effect.Set(0, 1, 1, NAN, {0, 1}), Error);
    EXPECT_THROW(GameObject::Create("plain").AddComponent<ItemAppearEffect>().Set(0, 1, 1, 30, {0, 1}),
                 Error);
}

}  // namespace
}  // namespace veltrane::test

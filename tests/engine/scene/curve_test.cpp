/*
 * Evaluates curves and gradients at, between and beyond their keys, which are deliberately given
 * out of order.
 */
#include <gtest/gtest.h>

#include "engine/scene/animation_curve.h"
#include "engine/scene/color_gradient.h"

namespace veltrane {
namespace {

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsBeyondThem) {
    // The infinite outgoing tangent at time 2 makes a step: the value stays 10 until the key at
    // time 4.
    const AnimationCurve curve({{4, 1}, {0, 0, 0, 0}, {2, 10, 0, infinity}});
    // At 0.5, a quarter of the way from 0 to 10 with flat tangents, 10 * (3 * 0.25² - 2 * 0.25³) =
    // 1.5625.
    const std::pair<float, float> cases[] = {{-1, 0}, {0.5f, 1.5625f}, {1, 5}, {3, 10}, {9, 1}, {NAN, 0}};
    for (auto [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 4, 6).Evaluate(1), 3);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(ColorGradient, BlendsColourAndAlphaSeparately) {
    const ColorGradient gradient{{{{0, 0, 1}, 1}, {{1, 0, 0}, 0}}, {{1, 0.5f}, {0, 1}}};
    // Alpha is still 1 because its first key lies at 0.5, while the colour is already a quarter of
    // the way to blue.
    EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.75f, 0, 0.25f, 1}));
    EXPECT_EQ(gradient.Evaluate(2), (Color{0, 0, 1, 0}));
}

}  // namespace
}  // namespace veltrane

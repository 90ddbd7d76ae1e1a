/*
 * Checks the number and rotation helpers at the inputs where simple formulas fail: values out of
 * range, directions without a unique rotation, and a large starting speed.
 */
#include "base/maths.h"

#include <gtest/gtest.h>

namespace veltrane {
namespace {

TEST(Maths, FloatsBecomeIntegersSafely) {
    // Fractions are cut towards zero, NaN gives 0, and what is too large stops at the nearest
    // limit.
    const std::pair<double, int32_t> cases[] = {
        {-1.9, -1}, {NAN, 0}, {1e300, INT32_MAX}, {-INFINITY, INT32_MIN}};
    for (auto [value, integer] : cases) EXPECT_EQ(ToInt(value), integer) << value;
    // A tie goes to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5), 2);
}

TEST(Maths, RotationsAreLeftHandedAndSurviveEulerAngles) {
    EXPECT_TRUE(Approximately(FromEuler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0}));
    // The turn about z comes first and takes x to y; the turn about x then takes y to z.
    EXPECT_TRUE(Approximately(FromEuler({90, 0, 90}) * Vector3(1, 0, 0), {0, 0, 1}));
    for (const Vector3& angles :
         {Vector3(10, 200, 330), Vector3(0, 0, 0), Vector3(90, 40, 0), Vector3(300, 0, 5)}) {
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 1e-2f) << angles.x;
    }
}

TEST(Maths, RotationsBetweenDirectionsHandleTheDegenerateOnes) {
    // The first is parallel to the usual up direction, and the third is the exact opposite of x.
    for (const Vector3& to :
         {Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(0.6f, 0, 0.8f)}) {
        EXPECT_TRUE(Approximately(LookRotation(to) * Vector3(0, 0, 1), to));
        EXPECT_TRUE(Approximately(FromToRotation({1, 0, 0}, to) * Vector3(1, 0, 0), to));
    }
    EXPECT_EQ(LookRotation({}), Quaternion(1, 0, 0, 0));
}

TEST(Maths, SmoothDampArrivesWithoutOvershooting) {
    float position = 0, velocity = 500;
    for (int frame = 0; frame < 60; ++frame) {
        position = SmoothDamp(position, 10, velocity, 0.1f, 0.02f);
        ASSERT_LE(position, 10);
    }
    EXPECT_NEAR(position, 10, 1e-3);
}

}  // namespace
}  // namespace veltrane

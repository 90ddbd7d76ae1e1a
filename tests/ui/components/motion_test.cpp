/*
 * Runs two motion components over simulated time and checks where their transforms end up, one
 * driven by a simulated gyroscope and the other by a parent that jumps.
 */
#include <gmock/gmock.h>

#include "engine/platform/gyroscope.h"
#include "support/frames.h"
#include "support/world/spawn.h"
#include "ui/motion/gyroscope_control.h"
#include "ui/motion/lag_position.h"

namespace veltrane::test {
namespace {

TEST(Tilt, TurnsOrShiftsUpToTheLimitOnceTheSensorIsOn) {
    Gyroscope::Simulate({0.5f, 0, 0});
    GyroscopeControl::forceDisable = true;
    const Transform& turned = Spawn(R"({"type": "GyroscopeControl"})").GetTransform();
    RunFor(1);
    EXPECT_EQ(turned.GetEulerAngles().y, 0);

    // The flag is static and heeded while frames run, so the component that stood still starts
    // turning once it is cleared.
    GyroscopeControl::forceDisable = false;
    const Transform& shifted = Spawn(R"({"type": "Transform", "localPosition": [0, 40, 0]},
        {"type": "GyroscopeControl", "useRotation": false, "moveSpeed": 80})")
                                   .GetTransform();
    RunFor(2);
    EXPECT_NEAR(turned.GetEulerAngles().y, 6, 0.01);
    // The shift of 30 is added to the authored place, whose y of 40 stays.
    EXPECT_TRUE(Near(shifted.GetLocalPosition(), {30, 40, 0}, 0.2f));
}

TEST(Lag, ClosesInOnItsPlaceBelowTheParent) {
    GameObject& parent = Spawn("", R"({"name": "Tail", "components": [
        {"type": "Transform", "localPosition": [0, 1, 0]}, {"type": "LagPosition"}]})");
    auto& lag = *parent.GetComponentInChildren<LagPosition>();
    RunFrames();
    parent.GetTransform().SetPosition({10, 0, 0});
    RunFrames(1, 1.0 / 60);
    // One frame of 1/60 second covers a sixth of the 10 units, 1.667. OnRepositionEnd then covers
    // the rest at once, without a frame.
    EXPECT_TRUE(Near(lag.GetTransform().GetPosition(), {1.667f, 1, 0}));
    lag.OnRepositionEnd();
    EXPECT_TRUE(Near(lag.GetTransform().GetPosition(), {10, 1, 0}));
}

}  // namespace

}  // namespace veltrane::test

/*
 * Moves a trail object step by step and checks the points that reach its LineRenderer, then tests
 * the smoothing of a path by itself. The fixture runs one frame first, so a test begins with one
 * point at the origin. MoveTo sets the position and runs a frame, whose length decides how far
 * forces carry the points.
 */
#include "fx/noise.h"
#include "fx/trail/lum_trail_renderer.h"
#include "fx/trail/smooth_path.h"
#include "support/frames.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

// A trail on which no force acts until a test adds one.
class Trail : public testing::Test {
protected:
    Trail() { RunFrames(); }

    void MoveTo(float x, double seconds = frameSeconds) {
        trail.GetTransform().SetPosition({x, 0, 0});
        RunFrames(1, seconds);
    }

    LumTrailRenderer& trail = SpawnAs<LumTrailRenderer>(
        R"({"type": "LumTrailRenderer", "MinVertexDistance": 1, "Gravity": 0, "Drag": 0, "TurbulenceStrength": 0})");
    // Refers to the renderer's own list, so it shows the state after the latest frame. It needs
    // trail to be initialised first.
    const std::vector<Vector3>& drawn = trail.GetComponent<LineRenderer>()->positions;
};

TEST_F(Trail, FillsGapsOfTwoSpacingsAndExpiresFromTheTail) {
    // A gap of 1.5 is less than two spacings and adds nothing. The gap of 5 is filled at 1, 2, 3
    // and 4, where the rest is again too short.
    MoveTo(1.5f);
    EXPECT_EQ(drawn.size(), 1u);
    MoveTo(5);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_TRUE(Near(drawn.back(), {4, 0, 0}));

    // The points were given 0.4, 0.8, 1.2 and 1.6 seconds.
    RunFor(1);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(Near(drawn.front(), {2, 0, 0}));
    RunFor(0.7);
    // With its points expired the trail ignores this jump. Enabling it again starts a new one at
    // 20, and the move to 23 adds 21 and 22.
    MoveTo(20);
    EXPECT_TRUE(drawn.empty());

    trail.SetEnabled(false);
    trail.SetEnabled(true);
    MoveTo(23);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(Near(drawn.front(), {20, 0, 0}));
}

TEST_F(Trail, DoesNotGrowWhileTimeStandsStillOrAfterItsEmittingTime) {
    MoveTo(5, 0);
    EXPECT_EQ(drawn.size(), 1u);
    MoveTo(0);
    RunFor(2.1);
    MoveTo(5);
    EXPECT_EQ(drawn.size(), 1u);
    // A TrailLifeTime of 0 sets no end to the emitting, so the trail grows again after more than 2
    // s.
    trail.TrailLifeTime = 0;
    MoveTo(5);
    EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(Trail, MovesItsPointsByGravityForceImpulseAndDrag) {
    trail.Gravity = 16;
    trail.Force = {0, 0, 32};
    trail.InheritVelocity = 4;
    trail.Drag = 2;
    trail.GetTransform().SetEulerAngles({0, 180, 0});
    MoveTo(1, 0.25);
    // In 0.25 s gravity gives a speed of 4 down, the force 8 along -z because of the half turn,
    // and the move of 1 an impulse of 4. A drag of 2 halves them to (2, -2, -4), which covers this
    // distance in the frame.
    EXPECT_TRUE(Near(drawn.front(), {0.5f, -0.5f, -1}));

    trail.AproximatedFlyDistance = 1;
    trail.VelocityByDistance = AnimationCurve::Linear(0, 1, 1, 0);
    MoveTo(1, 0.25);
    // The point has flown more than 1 unit, where the curve is 0, so the forces are gone. Drag
    // alone halves the speed to (1, -1, -2) and adds (0.25, -0.25, -0.5).
    EXPECT_TRUE(Near(drawn.front(), {0.75f, -0.75f, -1.5f}));
}

TEST_F(Trail, SwaysInNoiseThatDriftsWithTime) {
    trail.TurbulenceStrength = 80;
    RunFrames(1, 0.25);
    EXPECT_TRUE(Near(drawn.front(), TurbulenceAt(Vector3(-0.5f * Time::GetTime()))));
    // Makes sure that the noise is not close to zero here, as the check above would then hold for
    // a point that never moved.
    EXPECT_FALSE(Near(drawn.front(), {}, 0.05f));
}

TEST_F(Trail, StaysBoundedAndFiniteThroughTeleportsAndZeroSettings) {
    // A spacing of 0 would ask for endless points in a gap, so the count has to stop at
    // mostPoints.
    trail.MinVertexDistance = trail.Frequency = 0;
    trail.TurbulenceStrength = 1;
    for (int jump = 1; jump <= 20; ++jump) MoveTo(jump * 1e9f, 0.001);
    EXPECT_EQ(drawn.size(), LumTrailRenderer::mostPoints);
    EXPECT_TRUE(std::ranges::all_of(drawn, [](Vector3 point) { return IsFinite(point); }));
}

TEST(SmoothPath, PassesACornerAlongTheLineBetweenItsNeighbours) {
    const Vector3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    std::vector<Vector3> path;
    SmoothPath(corners, path);
    EXPECT_EQ(path.front(), corners[0]);
    EXPECT_EQ(path.back(), corners[2]);
    const auto corner = std::ranges::find(path, corners[1]);
    ASSERT_NE(corner, path.end());
    // The line between the neighbours runs from (0, 0) to (4, 4), which gives the diagonal. The
    // path ends at a later corner, so corner[1] exists.
    EXPECT_TRUE(Near(Normalized(corner[1] - corner[0]), {0.707f, 0.707f, 0}, 0.15f));
}

}  // namespace
}  // namespace veltrane::test

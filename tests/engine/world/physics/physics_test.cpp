/*
 * Casts rays at colliders whose distances can be worked out by hand, and maps points to grid cells
 * and back. A helper places each shape on its own object with a position, turn and scale. The
 * tests then compare the nearest hit with a known distance, where -1 stands for a miss. A ray
 * given only an origin points along +z, and an empty one starts at the origin.
 */
#include "engine/world/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/world/grid.h"

namespace veltrane {
namespace {

template <class T>
T& Place(Vector3 position, Vector3 angles = {}, Vector3 scale = Vector3(1)) {
    GameObject& object = GameObject::Create("shape");
    object.GetTransform().SetWorldPlacement(position, FromEuler(angles), scale);
    return object.AddComponent<T>();
}

// Negative for a miss.
template <class Hit>
float DistanceOf(const std::optional<Hit>& hit) {
    return hit ? hit->distance : -1;
}

TEST(Raycast, FollowsTheTurnAndScaleOfEachShape) {
    // Turned by 90 degrees, the long side lies along z from 8 to 12, and x reaches only 0.5 to
    // either side.
    Place<BoxCollider>({0, 0, 10}, {0, 90, 0}, {4, 1, 1});
    // A box without thickness can still be hit, at exactly 10.
    Place<BoxCollider>({10, 0, 10}, {}, {1, 1, 0});
    // The largest scale applies to the whole sphere: radius 0.5 * 4 = 2 around z 11. At 1.2 off
    // the axis the hit is at 11 - 1.6 = 9.4; at 1.5 in both x and y the ray passes outside.
    Place<SphereCollider>({20, 0, 10}, {}, {1, 4, 1}).center = {0, 0, 1};
    const std::pair<Ray, float> cases[] = {
        {{{0, 0, 0}}, 8},
        {{{0.6f, 0, 0}}, -1},
        {{{0, 0, 10}}, -1},             // from inside
        {{{0, 0, 0}, {0, 0, -1}}, -1},  // facing away
        {{{0, 0, 0}, {0, 0, 5}}, 8},
        {{{0, 0, 0}, {0, 0, 0}}, -1},
        {{{NAN, 0, 0}}, -1},
        {{{10, 0, 0}}, 10},
        {{{20, 0, 0}}, 9},
        {{{21.2f, 0, 0}}, 9.4f},
        {{{21.5f, 1.5f, 0}}, -1},
    };
    for (size_t index = 0; const auto& [ray, distance] : cases)
        EXPECT_NEAR(DistanceOf(Physics::Raycast(ray)), distance, 1e-4) << "case " << index++;
    EXPECT_LT(glm::distance(Physics::Raycast({})->normal, Vector3(0, 0, -1)), 1e-4);
}

TEST(Raycast, GivesTheNearestColliderThatTakesPart) {
    Collider &far = Place<BoxCollider>({0, 0, 9}), &near = Place<SphereCollider>({0, 0, 3});
    EXPECT_EQ(Physics::Raycast({})->collider, &near);
    // The sphere's surface is at 2.5, beyond the limit of 2.
    EXPECT_FALSE(Physics::Raycast({}, 2));

    // Layer 2 is left out by default and found only when the mask names it.
    near.GetGameObject().SetLayer(2);
    EXPECT_EQ(Physics::Raycast({})->collider, &far);
    EXPECT_EQ(Physics::Raycast({}, infinity, 1 << 2)->collider, &near);

    near.GetGameObject().DestroyNow();
    far.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({}, infinity, ~0));
}

TEST(RayIntersection, MeetsFlatShapesAtTheirDepth) {
    // The turn stands the plank upright, 4 high and 1 wide.
    const Collider2D& plank = Place<BoxCollider2D>({0, 0, 5}, {0, 0, 90}, {4, 1, 1});
    // The offset is scaled as well: the centre is at x 1 and the radius is 1, so it covers x from
    // 0 to 2. At x 0.2 both shapes lie on the ray and the plank at 5 wins.
    Place<CircleCollider2D>({0, 0, 8}, {}, Vector3(2)).offset = {0.5f, 0};
    const std::pair<Ray, float> cases[] = {
        {{{0, 1.9f, 0}}, 5}, {{{0.2f, 0, 0}}, 5},     {{{1.9f, 0, 0}}, 8},
        {{{0, 0, 9}}, -1},   {{{1.9f, 0.9f, 0}}, -1}, {{{-5, 0, 5}, {1, 0, 0}}, -1},
    };
    for (size_t index = 0; const auto& [ray, distance] : cases)
        EXPECT_NEAR(DistanceOf(Physics2D::GetRayIntersection(ray)), distance, 1e-4) << "case " << index++;
    EXPECT_NEAR(plank.GetBounds().Size().y, 4, 1e-4);
}

TEST(Grid, LaidOnTheGroundMapsPointsAndCellsBothWays) {
    Grid& grid = Place<Grid>({1, 0, 0}, {90, 0, 0});
    grid.cellSize = {2, 3, 1};
    // Cell (2, -1) is (4, -3) in the grid's plane. The turn lays its y along world z, and the
    // grid's position adds 1 to x.
    EXPECT_LT(glm::distance(grid.CellToWorld({2, -1, 0}), Vector3(5, 0, -3)), 1e-4);
    EXPECT_EQ(grid.WorldToCell({5, 0, -3}), Vector3(2, -1, 0));
    // Cells round down, not towards zero: -0.5 / 2 gives -1, and 5.9 / 3 gives 1.
    EXPECT_EQ(grid.WorldToCell({0.5f, 0, 5.9f}), Vector3(-1, 1, 0));
}

}  // namespace
}  // namespace veltrane

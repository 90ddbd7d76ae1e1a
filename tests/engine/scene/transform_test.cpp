/*
 * Checks how local and world placement are converted through the parent chain, which changes a
 * transform refuses, and what happens to children and handles when an object's transform is
 * replaced by a derived one.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

TEST(Transform, FollowsItsAncestorsAndKeepsItsWorldPlacementWhenAsked) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& child = GameObject::Create("child", &parent.GetGameObject()).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child.GetPosition(), Vector3(0, 0, 1));

    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vector3(2));
    // Scaling by 2 turns (0, 0, 1) into (0, 0, 2), and 90 degrees about y turn that into (2, 0,
    // 0). The comparison is approximate because the rotation is not exact in floats.
    EXPECT_TRUE(Approximately(child.GetPosition(), {2, 0, 0}));
    // Passing true keeps the world placement, so the parent's rotation and scale move into the
    // child's local values.
    child.SetParent(nullptr, true);
    EXPECT_TRUE(Approximately(child.GetLocalPosition(), {2, 0, 0}));
    EXPECT_TRUE(Approximately(child.GetForward(), {1, 0, 0}));
    EXPECT_EQ(child.GetLocalScale(), Vector3(2));
}

TEST(Transform, RefusesCyclesAndValuesThatAreNotFinite) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& child = GameObject::Create("child", &parent.GetGameObject()).GetTransform();
    EXPECT_THROW(parent.SetParent(&child, false), Error);

    // With z scaled to 0 no local z can reach world z 5, so the position set next ends up with a
    // local z of 0.
    parent.SetLocalScale({1, 1, 0});
    child.SetPosition({3, 4, 5});
    child.SetLocalPosition({NAN, 0, 0});
    child.SetLocalEulerAngles({infinity, 0, 0});
    // Also shows that the NaN position was ignored as a whole, including its finite components.
    EXPECT_EQ(child.GetLocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(child.GetLocalRotation(), Quaternion(1, 0, 0, 0));
}

struct SpecialTransform : Transform {
    // Naming the base lets the class be recognised as a kind of Transform.
    static void Describe(Class<SpecialTransform>& type) { type.Base<Transform>(); }
};

TEST(Transform, ADerivedOneReplacesThePlainOne) {
    GameObject& object = GameObject::Create("object");
    const Transform& child = GameObject::Create("child", &object).GetTransform();
    const Handle<Transform> plain = object.GetTransform();
    plain->SetLocalPosition({1, 2, 3});

    auto& special = object.AddComponent<SpecialTransform>();
    // The plain transform is gone, but its position and its child have passed to the new one.
    EXPECT_FALSE(plain);
    EXPECT_EQ(child.GetParent(), &special);
    EXPECT_EQ(child.GetPosition(), Vector3(1, 2, 3));
    // Asking for a plain Transform returns the derived one already there and adds no second.
    EXPECT_EQ(&object.AddComponent<Transform>(), &special);
    EXPECT_EQ(object.GetComponents().size(), 1u);
}

}  // namespace
}  // namespace veltrane

/*
 * Keeps the list of enabled 2D colliders and tests points and rays against flat boxes and circles.
 * Each shape lies in a plane of constant z through its object. Intersect finds where a ray crosses
 * that plane and leaves the rest to the shape's OverlapPoint, so point tests and ray hits share
 * one outline.
 */
#include "engine/world/physics/collider_2d.h"

#include "base/never_destroyed.h"
#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Collider2D::Describe(Class<Collider2D>& type) {
    type.Base<Component>();
    type.Field<&Collider2D::offset>("offset", Authored | Scripted);
    type.Property<&Collider2D::GetBounds>("bounds");
    type.Method<&Collider2D::OverlapPoint>("OverlapPoint", {"point"});
}

const std::vector<Collider2D*>& Collider2D::GetEnabled() {
    return NeverDestroyed<std::vector<Collider2D*>>();
}

void Collider2D::OnEnable() { NeverDestroyed<std::vector<Collider2D*>>().push_back(this); }

void Collider2D::OnDisable() { std::erase(NeverDestroyed<std::vector<Collider2D*>>(), this); }

Vector3 Collider2D::GetCenter() const {
    // The offset moves the centre in x and y only; even on a tilted object, z stays that of the
    // object.
    return {Vector2(GetTransform().TransformPoint({offset, 0})), GetTransform().GetPosition().z};
}

std::optional<SurfaceHit> Collider2D::Intersect(const Ray& ray) const {
    // A ray that runs along the plane has no single crossing point.
    if (ray.direction.z == 0) return std::nullopt;
    // From z = -8 with direction (0, 0.6, 0.8), a plane at z = 0 is reached at distance 10.
    const float distance = (GetCenter().z - ray.origin.z) / ray.direction.z;
    if (distance < 0 || !OverlapPoint(ray.GetPoint(distance))) return std::nullopt;
    return SurfaceHit{distance, {0, 0, ray.direction.z > 0 ? -1 : 1}};
}

void BoxCollider2D::Describe(Class<BoxCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field<&BoxCollider2D::size>("size", Authored | Scripted);
}

// The columns are the world x and y of half the box's width and height, so turning, scaling and
// tilting the object all shape the outline.
glm::mat2 BoxCollider2D::GetHalfAxes() const {
    const Matrix4& toWorld = GetTransform().GetLocalToWorld();
    return {Vector2(toWorld[0]) * (size.x / 2), Vector2(toWorld[1]) * (size.y / 2)};
}

Bounds BoxCollider2D::GetBounds() const {
    const glm::mat2 axes = GetHalfAxes();
    // The corners are sums and differences of the half axes, so the absolute values add up to the
    // furthest reach. A square of size 2 turned by 45 degrees reaches 1.41 each way.
    return {GetCenter(), {glm::abs(axes[0]) + glm::abs(axes[1]), 0}};
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    const glm::mat2 axes = GetHalfAxes();
    // A box flattened to a line has no inverse, and contains no point.
    if (glm::determinant(axes) == 0) return false;
    // Measures the point in half axes, so the edges lie at 1 whatever the box's size or turn, and
    // count as inside.
    const Vector2 reach = glm::abs(glm::inverse(axes) * (point - Vector2(GetCenter())));
    return reach.x <= 1 && reach.y <= 1;
}

void CircleCollider2D::Describe(Class<CircleCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field<&CircleCollider2D::radius>("radius", Authored | Scripted);
}

Bounds CircleCollider2D::GetBounds() const {
    // The larger of the x and y scales keeps the outline a circle; z plays no part.
    const Vector3 radii = glm::abs(GetTransform().GetLossyScale() * radius);
    return {GetCenter(), {Vector2(std::max(radii.x, radii.y)), 0}};
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const Bounds circle = GetBounds();
    return glm::distance(point, Vector2(circle.center)) <= circle.extents.x;
}

}  // namespace veltrane::inline Engine

/*
 * Keeps the list of enabled 3D colliders and intersects rays with boxes and spheres. Both shapes
 * report the distance to the point of entry and the outward normal there, and give no hit for a
 * ray that starts inside. Distances are true lengths only for a ray of unit direction, which the
 * sphere's arithmetic also relies on.
 */
#include "engine/world/physics/collider.h"

#include "base/never_destroyed.h"
#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Collider::Describe(Class<Collider>& type) {
    type.Base<Component>();
    type.Field<&Collider::center>("center", Authored | Scripted);
    type.Property<&Collider::GetBounds>("bounds");
}

const std::vector<Collider*>& Collider::GetEnabled() { return NeverDestroyed<std::vector<Collider*>>(); }

void Collider::OnEnable() { NeverDestroyed<std::vector<Collider*>>().push_back(this); }

// The list holds plain pointers, so a collider has to leave it before it is destroyed.
void Collider::OnDisable() { std::erase(NeverDestroyed<std::vector<Collider*>>(), this); }

void BoxCollider::Describe(Class<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field<&BoxCollider::size>("size", Authored | Scripted);
}

Bounds BoxCollider::GetBounds() const {
    return Bounds{center, glm::abs(size) / 2.0f}.Transformed(GetTransform().GetLocalToWorld());
}

// Treats the box as three pairs of parallel planes: the ray is inside between its last entry and
// its first exit. For a box of size 2 at the origin and a ray from (-3, 0.5, 0) along +x, x gives
// entry 2 and exit 4, so it hits at 2 with normal (-1, 0, 0).
std::optional<SurfaceHit> BoxCollider::Intersect(const Ray& ray) const {
    // The ray is only turned, not scaled, so distances carry over and a flattened box can still be hit.
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.GetRotation();
    const Vector3 origin = glm::conjugate(rotation) * (ray.origin - transform.TransformPoint(center));
    const Vector3 direction = glm::conjugate(rotation) * ray.direction;
    const Vector3 extents = glm::abs(size * transform.GetLossyScale()) / 2.0f;

    SurfaceHit entry{-infinity, {}};
    float exit = infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            // A ray parallel to this pair of faces has to run between them already, and dividing
            // by 0 would tell nothing.
            if (std::abs(origin[axis]) > extents[axis]) return std::nullopt;
            continue;
        }
        // A ray going up an axis meets the lower face first, hence the opposite sign.
        const float side = direction[axis] > 0 ? -1 : 1;
        const float near = (side * extents[axis] - origin[axis]) / direction[axis];
        exit = std::min(exit, (-side * extents[axis] - origin[axis]) / direction[axis]);
        if (near > entry.distance) {
            entry = {near, {}};
            entry.normal[axis] = side;
        }
    }
    // A negative entry means that the box surrounds the origin or lies behind it. An entry past
    // the exit means that the ray left one pair before it reached another.
    if (entry.distance < 0 || entry.distance > exit) return std::nullopt;
    return SurfaceHit{entry.distance, rotation * entry.normal};
}

void SphereCollider::Describe(Class<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field<&SphereCollider::radius>("radius", Authored | Scripted);
}

Bounds SphereCollider::GetBounds() const {
    const Vector3 radii = glm::abs(GetTransform().GetLossyScale() * radius);
    return {GetTransform().TransformPoint(center), Vector3(std::max({radii.x, radii.y, radii.z}))};
}

// Finds the point of the ray nearest the centre, then steps back by half the chord. With radius 1,
// a centre 5 ahead and a miss of 0.6, half the chord is 0.8 and the hit is at 4.2.
std::optional<SurfaceHit> SphereCollider::Intersect(const Ray& ray) const {
    // The extents are equal on all axes, so x serves as the radius.
    const Bounds sphere = GetBounds();
    const float closest = glm::dot(sphere.center - ray.origin, ray.direction);
    const Vector3 miss = ray.GetPoint(closest) - sphere.center;
    const float halfChordSquared = sphere.extents.x * sphere.extents.x - glm::dot(miss, miss);
    if (!(halfChordSquared >= 0)) return std::nullopt;

    const float distance = closest - std::sqrt(halfChordSquared);
    if (distance < 0) return std::nullopt;
    return SurfaceHit{distance, Normalized(ray.GetPoint(distance) - sphere.center)};
}

}  // namespace veltrane::inline Engine

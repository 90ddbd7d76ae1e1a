/*
 * Answers ray queries by testing the ray against the enabled colliders and keeping the nearest
 * hit. Both queries scale the direction to unit length, so that distances are in world units, and
 * then share one search that differs only in the type of shape. Scripts get two overloads of each
 * query, one of them with just the ray.
 */
#include "engine/world/physics/physics.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Scripts may hand in a direction of any length.
Ray WithUnitDirection(const Ray& ray) { return {ray.origin, Normalized(ray.direction)}; }

template <class Shape>
std::pair<Shape*, SurfaceHit> Nearest(const Ray& ray, float maxDistance, int32_t layerMask) {
    // The limit goes in as the distance to beat, and a null shape means that nothing was hit.
    std::pair<Shape*, SurfaceHit> nearest{nullptr, {maxDistance, {}}};
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || ray.direction == Vector3(0)) return nearest;
    for (Shape* shape : Shape::GetEnabled()) {
        // Shifting brings the layer's bit to the lowest place: with only bit 2 clear in the mask,
        // layer 2 gives 0 and is skipped, and layer 3 gives 1.
        if (!shape->IsActiveAndEnabled() || !(layerMask >> shape->GetGameObject().GetLayer() & 1)) continue;
        const std::optional<SurfaceHit> hit = shape->Intersect(ray);
        // A hit exactly at maxDistance counts, and of two equally near shapes the later one wins.
        if (hit && hit->distance <= nearest.second.distance) nearest = {shape, *hit};
    }
    return nearest;
}

// A function's address does not carry its default arguments, so this supplies them for the short
// overloads.
template <auto cast>
auto WithDefaults(const Ray& ray) {
    return cast(ray, infinity, Physics::defaultLayers);
}

}  // namespace

void RaycastHit::Describe(Class<RaycastHit>& type) {
    type.Field<&RaycastHit::collider>("collider");
    type.Field<&RaycastHit::point>("point");
    type.Field<&RaycastHit::normal>("normal");
    type.Field<&RaycastHit::distance>("distance");
}

void RaycastHit2D::Describe(Class<RaycastHit2D>& type) {
    type.Field<&RaycastHit2D::collider>("collider");
    type.Field<&RaycastHit2D::point>("point");
    type.Field<&RaycastHit2D::distance>("distance");
}

void Physics::Describe(Class<Physics>& type) {
    type.Method<&WithDefaults<&Raycast>>("Raycast", {"ray"});
    type.Method<&Raycast>("Raycast", {"ray", "maxDistance", "layerMask"});
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
    const Ray unit = WithUnitDirection(ray);
    const auto [collider, hit] = Nearest<Collider>(unit, maxDistance, layerMask);
    if (!collider) return std::nullopt;
    return RaycastHit{collider, unit.GetPoint(hit.distance), hit.normal, hit.distance};
}

void Physics2D::Describe(Class<Physics2D>& type) {
    type.Method<&WithDefaults<&GetRayIntersection>>("GetRayIntersection", {"ray"});
    type.Method<&GetRayIntersection>("GetRayIntersection", {"ray", "maxDistance", "layerMask"});
}

std::optional<RaycastHit2D> Physics2D::GetRayIntersection(const Ray& ray, float maxDistance,
                                                          int32_t layerMask) {
    const Ray unit = WithUnitDirection(ray);
    const auto [collider, hit] = Nearest<Collider2D>(unit, maxDistance, layerMask);
    if (!collider) return std::nullopt;
    // The point keeps only its x and y, while the distance still runs along the ray through space.
    return RaycastHit2D{collider, unit.GetPoint(hit.distance), hit.distance};
}

}  // namespace veltrane::inline Engine

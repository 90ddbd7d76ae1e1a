#pragma once

#include <optional>

#include "engine/world/physics/collider.h"
#include "engine/world/physics/collider_2d.h"

namespace veltrane::inline Engine {

struct RaycastHit {
    static void Describe(Class<RaycastHit>& type);

    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

struct RaycastHit2D {
    static void Describe(Class<RaycastHit2D>& type);

    Handle<Collider2D> collider;
    Vector2 point;
    float distance = 0;
};

// Queries against the enabled colliders, each giving the nearest hit. `layerMask` has one bit per layer.
class Physics {
public:
    static void Describe(Class<Physics>& type);

    // Layer 2 is for objects that rays pass through unless asked not to.
    static constexpr int32_t defaultLayers = ~(1 << 2);

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = infinity,
                                             int32_t layerMask = defaultLayers);
};

class Physics2D {
public:
    static void Describe(Class<Physics2D>& type);

    // For a ray through space, such as a camera's.
    static std::optional<RaycastHit2D> GetRayIntersection(const Ray& ray, float maxDistance = infinity,
                                                          int32_t layerMask = Physics::defaultLayers);
};

}  // namespace veltrane::inline Engine

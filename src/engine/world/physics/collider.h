#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"

namespace veltrane::inline Engine {

// Where a ray enters a shape.
struct SurfaceHit {
    float distance = 0;
    Vector3 normal;
};

// A solid shape that rays and particles can strike.
class Collider : public Component {
public:
    static void Describe(Class<Collider>& type);
    static const std::vector<Collider*>& GetEnabled();

    // In the world.
    virtual Bounds GetBounds() const = 0;
    // A ray that starts inside the shape does not strike it.
    virtual std::optional<SurfaceHit> Intersect(const Ray& ray) const = 0;

    Vector3 center;  // in the object's own space

private:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Class<BoxCollider>& type);

    Bounds GetBounds() const override;
    std::optional<SurfaceHit> Intersect(const Ray& ray) const override;

    Vector3 size{1};
};

// Stays a sphere under an uneven scale, of which it takes the largest.
class SphereCollider final : public Collider {
public:
    static void Describe(Class<SphereCollider>& type);

    Bounds GetBounds() const override;
    std::optional<SurfaceHit> Intersect(const Ray& ray) const override;

    float radius = 0.5f;
};

}  // namespace veltrane::inline Engine

#pragma once

#include <optional>
#include <vector>

#include "engine/world/physics/collider.h"

namespace veltrane::inline Engine {

// A flat shape parallel to the world's xy plane, at the depth of its object.
class Collider2D : public Component {
public:
    static void Describe(Class<Collider2D>& type);
    static const std::vector<Collider2D*>& GetEnabled();

    // These take and give world coordinates.
    virtual Bounds GetBounds() const = 0;
    virtual bool OverlapPoint(Vector2 point) const = 0;
    std::optional<SurfaceHit> Intersect(const Ray& ray) const;

    Vector2 offset;  // in the object's own space

protected:
    Vector3 GetCenter() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D final : public Collider2D {
public:
    static void Describe(Class<BoxCollider2D>& type);

    Bounds GetBounds() const override;
    bool OverlapPoint(Vector2 point) const override;

    Vector2 size{1};

private:
    // From the centre to the middles of the right and the upper edge.
    glm::mat2 GetHalfAxes() const;
};

// Stays a circle under an uneven scale, of which it takes the larger.
class CircleCollider2D final : public Collider2D {
public:
    static void Describe(Class<CircleCollider2D>& type);

    Bounds GetBounds() const override;
    bool OverlapPoint(Vector2 point) const override;

    float radius = 0.5f;
};

}  // namespace veltrane::inline Engine

#pragma once

#include "base/maths.h"

namespace veltrane {

// x and y are the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    // The upper and right edges are outside.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool Overlaps(const Rect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height &&
               y < other.y + other.height;
    }
    // Of size zero when the two do not overlap.
    Rect Intersection(const Rect& other) const {
        const Vector2 min = glm::max(Min(), other.Min());
        return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
    }

    bool operator==(const Rect&) const = default;
};

// Margins around a rectangle.
struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const RectOffset&) const = default;
};

// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2.0f, (max - min) / 2.0f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    Bounds Including(Vector3 point) const {
        return FromCorners(glm::min(Min(), point), glm::max(Max(), point));
    }
    // The box around this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const {
        const glm::mat3 reach(glm::abs(Vector3(matrix[0])), glm::abs(Vector3(matrix[1])),
                              glm::abs(Vector3(matrix[2])));
        return {Vector3(matrix * Vector4(center, 1)), reach * extents};
    }

    bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // of length 1

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace veltrane

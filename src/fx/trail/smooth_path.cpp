#include "fx/trail/smooth_path.h"

namespace veltrane {
namespace {

constexpr float minimumSqrDistance = 0.01f;
// The cosine of an angle that counts as a straight line.
constexpr float divisionThreshold = -0.99f;
constexpr float smoothCurvesScale = 0.5f;
constexpr int deepestDivision = 8;

struct Bezier {
    Vector3 At(float t) const {
        const float u = 1 - t;
        return u * u * u * start + 3 * u * u * t * leaving + 3 * u * t * t * arriving + t * t * t * end;
    }

    Vector3 start, leaving, arriving, end;
};

// Appends the points strictly between `from` and `to`.
void Subdivide(const Bezier& curve, float from, float to, int depth, std::vector<Vector3>& points) {
    const Vector3 left = curve.At(from), right = curve.At(to);
    if (depth == deepestDivision || glm::dot(right - left, right - left) < minimumSqrDistance) return;

    const float half = (from + to) / 2;
    const Vector3 middle = curve.At(half);
    const bool bends = glm::dot(Normalized(left - middle), Normalized(right - middle)) > divisionThreshold;
    // An S-shaped curve is straight when seen from its middle, so the first division always happens.
    if (!bends && depth > 0) return;
    Subdivide(curve, from, half, depth + 1, points);
    points.push_back(middle);
    Subdivide(curve, half, to, depth + 1, points);
}

}  // namespace

void SmoothPath(std::span<const Vector3> corners, std::vector<Vector3>& smoothed) {
    const auto directionAt = [&](size_t index) {
        return Normalized(corners[std::min(index + 1, corners.size() - 1)] - corners[index ? index - 1 : 0]);
    };
    smoothed.assign(1, corners.front());
    for (size_t index = 1; index < corners.size(); ++index) {
        const Vector3 start = corners[index - 1], end = corners[index];
        const float reach = glm::distance(start, end) * smoothCurvesScale;
        Subdivide({start, start + directionAt(index - 1) * reach, end - directionAt(index) * reach, end}, 0,
                  1, 0, smoothed);
        smoothed.push_back(end);
    }
}

}  // namespace veltrane

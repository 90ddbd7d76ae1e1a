/*
 * Builds a ribbon that faces the camera from a list of points, and gives scripts access by index
 * that is checked against the range. Drawing walks the points twice: once for the total length,
 * then to place a right and a left vertex at each point and join them to the previous pair with a
 * quad. Width, colour and texture x follow the share of the length travelled, not the index.
 * Bounds and drawing both read points through GetWorldPoint, so useWorldSpace affects them alike.
 */
#include "engine/world/renderers/line_renderer.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Limits what positionCount can be set to: 1 << 20 is 1,048,576.
constexpr int32_t mostPositions = 1 << 20;

int32_t GetPositionCount(const LineRenderer& self) { return static_cast<int32_t>(self.positions.size()); }

void SetPositionCount(LineRenderer& self, int32_t count) {
    if (count < 0 || count > mostPositions)
        throw Error("a line cannot have " + std::to_string(count) + " positions");
    self.positions.resize(count);
}

// The reference points into the vector, so it holds only until the positions are resized.
Vector3& PositionAt(LineRenderer& self, int32_t index) {
    if (index < 0 || index >= GetPositionCount(self))
        throw Error("the line of " + self.GetName() + " has no position " + std::to_string(index));
    return self.positions[index];
}

Vector3 GetPosition(LineRenderer& self, int32_t index) { return PositionAt(self, index); }
void SetPosition(LineRenderer& self, int32_t index, Vector3 position) { PositionAt(self, index) = position; }

}  // namespace

void LineRenderer::Describe(Class<LineRenderer>& type) {
    using T = LineRenderer;
    type.Base<Renderer>();
    type.Field<&T::positions>("positions", Authored | Scripted);
    type.Field<&T::useWorldSpace>("useWorldSpace", Authored | Scripted);
    type.Field<&T::startWidth>("startWidth", Authored | Scripted);
    type.Field<&T::endWidth>("endWidth", Authored | Scripted);
    type.Field<&T::startColor>("startColor", Authored | Scripted);
    type.Field<&T::endColor>("endColor", Authored | Scripted);
    type.Property<&GetPositionCount, &SetPositionCount>("positionCount");
    type.Extension<&GetPosition>("GetPosition", {"index"});
    type.Extension<&SetPosition>("SetPosition", {"index", "position"});
}

Vector3 LineRenderer::GetWorldPoint(size_t index) const {
    return useWorldSpace ? positions[index] : GetTransform().TransformPoint(positions[index]);
}

std::optional<Bounds> LineRenderer::GetContentBounds() const {
    if (positions.size() < 2) return std::nullopt;
    Vector3 min(infinity), max(-infinity);
    for (size_t index = 0; index < positions.size(); ++index) {
        const Vector3 point = GetWorldPoint(index);
        // One infinite or NaN point hides the whole line, since a renderer without bounds is not
        // queued.
        if (!IsFinite(point)) return std::nullopt;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // Half the width lies on either side of the line, and a width may be negative. Widths 1 and -3
    // give a reach of 1.5, added on every axis because the ribbon can turn any way.
    const float reach = std::max(std::abs(startWidth), std::abs(endWidth)) / 2;
    return Bounds::FromCorners(min - reach, max + reach);
}

void LineRenderer::DrawContent(DrawList& list, const Camera& camera, DrawStyle style) {
    const size_t count = positions.size();
    float length = 0;
    for (size_t index = 1; index < count; ++index)
        length += glm::distance(GetWorldPoint(index - 1), GetWorldPoint(index));
    // Stops a line with fewer than two points or with all points in one place, and a NaN length
    // too, before the division by length below.
    if (!(length > 0)) return;

    const Vector3 eye = camera.GetTransform().GetPosition(), forward = camera.GetTransform().GetForward();
    Vertex lastRight, lastLeft;
    Vector3 side;
    float travelled = 0;
    for (size_t index = 0; index < count; ++index) {
        // At the ends the missing neighbour is the point itself. In between, the direction runs
        // from the previous point to the next, which evens out the corner.
        const Vector3 point = GetWorldPoint(index), before = GetWorldPoint(index ? index - 1 : 0);
        const Vector3 along = Normalized(GetWorldPoint(std::min(index + 1, count - 1)) - before);
        // Where the line stands still or runs straight at the camera, it keeps the side it had.
        const Vector3 across = Normalized(glm::cross(camera.orthographic ? forward : point - eye, along));
        if (across != Vector3(0)) side = across;

        travelled += glm::distance(before, point);
        // For points at x = 0, 1 and 4 the length is 4 and the shares are 0, 0.25 and 1. Widths 1
        // and 3 then make the middle point 1.5 wide, 0.75 to each side.
        const float share = travelled / length;
        const Vector3 toEdge = side * (Lerp(startWidth, endWidth, share) / 2);
        const Color32 color = Color32::From(Lerp(startColor, endColor, share));
        const Vertex right{point - toEdge, color, {share, 0}}, left{point + toEdge, color, {share, 1}};
        // The first point has no earlier pair to join, so n points give n - 1 quads.
        if (index > 0) quads.Add(lastRight, lastLeft, left, right);
        lastRight = right;
        lastLeft = left;
    }
    quads.Flush(list, style);
}

}  // namespace veltrane::inline Engine

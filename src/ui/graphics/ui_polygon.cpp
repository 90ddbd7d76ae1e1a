/*
 * Turns a list of fractions into a fan of triangles around a centre. SetPercent only stores a
 * value and sets isDirty. The next OnFrame computes the points anew and calls SetAllDirty, and
 * OnPopulateMesh builds the mesh from the stored points.
 */
#include "ui/graphics/ui_polygon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "reflect/class.h"

namespace veltrane::Game {

void UIPolygon::Describe(Class<UIPolygon>& type) {
    type.Base<MaskableGraphic>();
    type.Field<&UIPolygon::startAngle>("startAngle", Authored);
    type.Field<&UIPolygon::percents>("percents", Authored);
    type.Method<&UIPolygon::GetPercent>("GetPercent", {"index"});
    type.Method<&UIPolygon::SetPercent>("SetPercent", {"index", "value"});
}

void UIPolygon::SetPercent(int32_t index, float value) {
    if (!HasAxis(index)) return;
    percents[index] = Clamp01(value);
    isDirty = true;
}

void UIPolygon::OnFrame() {
    if (!std::exchange(isDirty, false)) return;
    const Vector2 size = GetRectTransform().GetSizeDelta();
    const float radius = std::min(size.x, size.y) / 2;
    const int64_t count = std::ssize(percents);

    vertexes.assign(1, Vector3());
    for (int64_t axis = 0; axis < count; ++axis) {
        // The integer division keeps whole degrees: five axes from 90 lie at 90, 18, -54, -126 and
        // -198, while with seven the first step is 51.
        const int64_t wholeDegrees = startAngle - 360 * axis / count;
        const float angle = glm::radians(static_cast<float>(wholeDegrees));
        vertexes.push_back(Vector3(std::cos(angle), std::sin(angle), 0) * radius * percents[axis]);
    }
    SetAllDirty();
}

void UIPolygon::OnPopulateMesh(MeshBuilder& mesh) {
    for (const Vector3& point : vertexes) mesh.AddVertex({point, Color32::From(GetColor()), {}});
    const auto count = static_cast<uint32_t>(vertexes.size());
    // The remainder closes the fan: with five axes, corner 5 joins 5 % 5 + 1 = 1. Without axes the
    // loop does not run, so nothing is divided by zero.
    for (uint32_t corner = 1; corner < count; ++corner) mesh.AddTriangle(corner % (count - 1) + 1, 0, corner);
}

}  // namespace veltrane::Game

/*
 * Sizes and positions the children of a row or column, one axis at a time. MeasureLayout gathers
 * the children that take part into `measured` and stores their totals, which a group further up
 * reads through LayoutRebuilder::Measure. ApplyLayout then uses up that list and sends each child
 * through ArrangeAlong or ArrangeAcross to Place. Without a measuring pass just before it,
 * ApplyLayout finds an empty list and moves nothing.
 */
#include "engine/canvas/layout/layout_group.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// A disabled LayoutElement has no say: its ignoreLayout counts only while the element is enabled.
bool TakesPart(const GameObject& child) {
    const auto* element = child.GetComponent<LayoutElement>();
    return child.IsActiveInHierarchy() && !(element && element->IsEnabled() && element->ignoreLayout);
}

}  // namespace

void LayoutGroup::Describe(Class<LayoutGroup>& type) {
    using T = LayoutGroup;
    type.Base<Component>();
    DescribeSetting<&T::padding>(type, "padding");
    DescribeSetting<&T::spacing>(type, "spacing");
    DescribeSetting<&T::childAlignment>(type, "childAlignment");
    DescribeSetting<&T::childControlWidth>(type, "childControlWidth");
    DescribeSetting<&T::childControlHeight>(type, "childControlHeight");
    DescribeSetting<&T::childForceExpandWidth>(type, "childForceExpandWidth");
    DescribeSetting<&T::childForceExpandHeight>(type, "childForceExpandHeight");
}

void HorizontalLayoutGroup::Describe(Class<HorizontalLayoutGroup>& type) { type.Base<LayoutGroup>(); }

void VerticalLayoutGroup::Describe(Class<VerticalLayoutGroup>& type) { type.Base<LayoutGroup>(); }

// Sizes add up along the group's direction, while across it the largest child decides. In a row
// with spacing 10 and no padding, children of 100 by 30 and 50 by 20 give a width of 160 and a
// height of 30.
void LayoutGroup::MeasureLayout(Axis axis) {
    const auto combine = [&](float& total, float size) {
        total = axis == direction ? total + size : std::max(total, size);
    };
    const bool expands = axis == Horizontal ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes total{0, 0, 0};
    measured.clear();
    for (const auto& child : GetGameObject().GetChildren()) {
        RectTransform* rect = RectTransform::Of(*child);
        if (!rect || !TakesPart(*child)) continue;
        const float present = rect->GetSizeDelta()[axis];
        LayoutSizes sizes =
            ControlsSize(axis) ? LayoutRebuilder::Measure(*child, axis) : LayoutSizes{present, present, 0};
        // Raised even when the group does not control the size: the cell then grows, and Place
        // aligns the unchanged child within it.
        if (expands) sizes.flexible = std::max(sizes.flexible, 1.0f);
        measured.push_back({rect, sizes});
        combine(total.min, sizes.min);
        combine(total.preferred, sizes.preferred);
        combine(total.flexible, sizes.flexible);
    }
    float gaps = GetPadding(axis).x + GetPadding(axis).y;
    // The test for an empty list matters because size() is unsigned, so 0 - 1 would wrap to a huge
    // number.
    if (axis == direction && !measured.empty()) gaps += spacing * static_cast<float>(measured.size() - 1);
    // Flexible is a weight, not a length, so padding and spacing stay out of it.
    totals[axis] = {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LayoutGroup::ApplyLayout(Axis axis) {
    // Taken out, because a child's size listener may start another pass.
    const std::vector<Item> items = std::exchange(measured, {});
    const float size = RectTransform::Require(*this).GetRect().Size()[axis];
    if (axis == direction) {
        ArrangeAlong(items, size);
    } else {
        ArrangeAcross(items, axis, size);
    }
}

Vector2 LayoutGroup::GetPadding(Axis axis) const {
    return axis == Horizontal ? Vector2(padding.left, padding.right) : Vector2(padding.top, padding.bottom);
}

// Both totals include the gaps, so these cancel out below. With a total minimum of 100, a
// preferred total of 200 and a size of 150, comfort is 0.5, and a child between 40 and 80 gets 60.
void LayoutGroup::ArrangeAlong(const std::vector<Item>& items, float size) const {
    const LayoutSizes total = totals[direction];
    const float surplus = std::max(0.0f, size - total.preferred);
    const float comfort =
        total.preferred > total.min ? (size - total.min) / (total.preferred - total.min) : 0;
    // A surplus of 60 over a total weight of 3 gives 20 a share, so a child of weight 2 grows by
    // 40.
    const float perShare = total.flexible > 0 ? surplus / total.flexible : 0;

    float start = GetPadding(direction).x;
    // With no flexible child to take the surplus, the row as a whole is shifted instead.
    if (total.flexible <= 0) start += surplus * AlignmentShares(childAlignment)[direction];
    for (const Item& item : items) {
        const float cellSize =
            Lerp(item.sizes.min, item.sizes.preferred, comfort) + item.sizes.flexible * perShare;
        Place(item, direction, start, cellSize);
        start += cellSize + spacing;
    }
}

// Each child is fitted to the full room on its own. With 80 of room, a child with minimum 20 and
// preferred 50 gets 50, or 80 if it is flexible. A minimum above the room wins, and the child
// sticks out.
void LayoutGroup::ArrangeAcross(const std::vector<Item>& items, Axis axis, float size) const {
    const Vector2 margins = GetPadding(axis);
    const float room = size - margins.x - margins.y;
    for (const Item& item : items) {
        const float cellSize =
            Clamp(room, item.sizes.min, item.sizes.flexible > 0 ? infinity : item.sizes.preferred);
        Place(item, axis, margins.x + (room - cellSize) * AlignmentShares(childAlignment)[axis], cellSize);
    }
}

void LayoutGroup::Place(const Item& item, Axis axis, float start, float cellSize) const {
    const Handle<RectTransform>& rect = item.rect;
    if (!rect) return;
    Vector2 size = rect->GetSizeDelta(), position = rect->GetAnchoredPosition();
    if (ControlsSize(axis)) size[axis] = cellSize;
    // Zero when the group sets the size. A child that keeps its 60 in a cell of 100 moves in by
    // its share of the other 40.
    start += (cellSize - size[axis]) * AlignmentShares(childAlignment)[axis];
    const Vector2 pivot = rect->GetPivot();
    // The y axis points up while `start` counts down from the top, hence the signs: start 10,
    // height 40 and pivot 0.5 give -30.
    position[axis] = axis == Horizontal ? start + size.x * pivot.x : -start - size.y * (1 - pivot.y);

    // With both anchors on the parent's upper left corner, the size delta is the full size. Each
    // setter may call listeners that destroy the child, so the handle is tested again. The size
    // comes last, so its listeners find the child in position.
    rect->SetAnchors({0, 1}, {0, 1});
    if (rect) rect->SetAnchoredPosition(position);
    if (rect) rect->SetSizeDelta(size);
}

}  // namespace veltrane::inline Engine

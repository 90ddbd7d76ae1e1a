#pragma once

#include <array>
#include <vector>

#include "engine/canvas/layout/layout_rebuilder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_layout.h"

namespace veltrane::inline Engine {

// Puts the active children of its object in a row or a column. Each gets its minimum size, then as much of
// its preferred size as fits, then its flexible share of the rest.
class LayoutGroup : public LayoutComponent, public LayoutSource, public ChildLayoutController {
public:
    static void Describe(Class<LayoutGroup>& type);

    LayoutSizes GetLayoutSizes(Axis axis) override { return totals[axis]; }

    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // When off, the children keep the size they have.
    bool childControlWidth = true, childControlHeight = true;
    // Treats every child as flexible.
    bool childForceExpandWidth = false, childForceExpandHeight = false;

protected:
    explicit LayoutGroup(Axis direction) : direction(direction) {}

private:
    struct Item {
        Handle<RectTransform> rect;
        LayoutSizes sizes;
    };

    void OnChildrenChanged() override { MarkLayoutDirty(*this); }
    void MeasureLayout(Axis axis) override;
    void ApplyLayout(Axis axis) override;

    bool ControlsSize(Axis axis) const { return axis == Horizontal ? childControlWidth : childControlHeight; }
    // Left and right, or top and bottom.
    Vector2 GetPadding(Axis axis) const;
    void ArrangeAlong(const std::vector<Item>& items, float size) const;
    void ArrangeAcross(const std::vector<Item>& items, Axis axis, float size) const;
    // Into the cell that begins `start` from the left or the top.
    void Place(const Item& item, Axis axis, float start, float cellSize) const;

    const Axis direction;
    std::array<LayoutSizes, 2> totals;
    std::vector<Item> measured;  // from MeasureLayout to ApplyLayout
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Class<HorizontalLayoutGroup>& type);
    HorizontalLayoutGroup() : LayoutGroup(Horizontal) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Class<VerticalLayoutGroup>& type);
    VerticalLayoutGroup() : LayoutGroup(Vertical) {}
};

}  // namespace veltrane::inline Engine

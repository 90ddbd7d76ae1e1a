#pragma once

#include "engine/canvas/layout/layout_element.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// A component that sets sizes or positions during a layout pass.
class LayoutController {
public:
    virtual void ApplyLayout(Axis axis) = 0;
};

// Sizes its own rectangle, before the object's children are arranged.
class SelfLayoutController : public LayoutController {};

// Arranges the children of its object.
class ChildLayoutController : public LayoutController {
public:
    // Runs before ApplyLayout, and after the children have been measured.
    virtual void MeasureLayout(Axis /*axis*/) {}
};

// Works out the layouts marked dirty, once per frame: first all widths, then all heights.
class LayoutRebuilder {
public:
    static void Describe(Class<LayoutRebuilder>& type);

    // For code that must read the resulting sizes at once.
    static void ForceRebuildLayoutImmediate(Transform& root);
    // Does now what is waiting for the end of the frame.
    static void RebuildDirty();

    // The combined answer of the object's sources. No size is negative, and preferred is at least min.
    static LayoutSizes Measure(const GameObject& object, Axis axis);
};

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/canvas/rect_transform.h"

namespace veltrane::inline Engine {

// A component that a canvas keeps track of while it is enabled. It gives its object a rectangle.
class CanvasPart : public Component {
public:
    // Changes whenever a canvas may have to list its parts again.
    static uint64_t GetStructureRevision() { return revision + GameObject::GetHierarchyRevision(); }

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

protected:
    CanvasPart() = default;

    static void MarkStructureChanged() { ++revision; }

    // Overrides call these too.
    void OnAttached() override { RectTransform::Require(*this); }
    void OnEnable() override { MarkStructureChanged(); }
    void OnDisable() override { MarkStructureChanged(); }

private:
    static inline uint64_t revision = 0;
};

}  // namespace veltrane::inline Engine

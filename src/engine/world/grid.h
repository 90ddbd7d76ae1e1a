#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

namespace veltrane::inline Engine {

// Divides its object's space into boxes. Turn the object to lay the grid on the ground.
class Grid final : public Component {
public:
    static void Describe(Class<Grid>& type);

    // The cell's lowest corner.
    Vector3 CellToWorld(Vector3 cell) const;
    // In whole numbers; 0 on an axis whose cells have no size.
    Vector3 WorldToCell(Vector3 point) const;

    Vector3 cellSize{1};
    Vector3 cellGap;
};

}  // namespace veltrane::inline Engine

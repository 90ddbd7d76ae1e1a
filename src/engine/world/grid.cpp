/*
 * Converts between cell numbers and world points, stepping by cell size plus gap along each of the
 * object's own axes.
 */
#include "engine/world/grid.h"

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Grid::Describe(Class<Grid>& type) {
    type.Base<Component>();
    type.Field<&Grid::cellSize>("cellSize", Authored | Scripted);
    type.Field<&Grid::cellGap>("cellGap", Authored | Scripted);
    type.Method<&Grid::CellToWorld>("CellToWorld", {"cellPosition"});
    type.Method<&Grid::WorldToCell>("WorldToCell", {"worldPosition"});
}

Vector3 Grid::CellToWorld(Vector3 cell) const {
    return GetTransform().TransformPoint(cell * (cellSize + cellGap));
}

Vector3 Grid::WorldToCell(Vector3 point) const {
    // Rounding must not push a cell's own corner into the cell before it.
    constexpr float tolerance = 1e-4f;
    const Vector3 local = GetTransform().InverseTransformPoint(point), pitch = cellSize + cellGap;
    Vector3 cell;
    for (int axis = 0; axis < 3; ++axis) {
        // With a pitch of 1, a local 2.99995 becomes 3.00005 and lands in cell 3. With size 1 and
        // gap 0.5, a local 1.2 gives 0.8, so the gap belongs to the cell before it.
        if (pitch[axis] != 0) cell[axis] = std::floor(local[axis] / pitch[axis] + tolerance);
    }
    return cell;
}

}  // namespace veltrane::inline Engine

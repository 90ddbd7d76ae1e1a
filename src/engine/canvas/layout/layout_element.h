#pragma once

#include <cstdint>

namespace veltrane::inline Engine {

class Component;

// Doubles as an index into a vector.
enum Axis : int { Horizontal, Vertical };

// The room that something asks for along one axis, in canvas units. A negative value leaves the answer
// to the object's other components.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  // its share of the room that is left over
};

// A component that tells layout groups and fitters how large its object would like to be. Widths are
// settled before heights are asked for, so a height may depend on the rectangle's present width.
class LayoutSource {
public:
    virtual LayoutSizes GetLayoutSizes(Axis axis) = 0;
    // Of an object's answers those with the highest priority count, and of these the largest.
    virtual int32_t GetLayoutPriority() const { return 0; }
};

// Has the layout that the component's object takes part in worked out again before the next drawing.
// A source calls it when its answers change, and when it is enabled or disabled. It is cheap where there
// is no layout, and safe at any point of the life cycle.
void MarkLayoutDirty(const Component& component);

}  // namespace veltrane::inline Engine

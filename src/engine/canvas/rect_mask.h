#pragma once

#include "engine/canvas/canvas_part.h"

namespace veltrane::inline Engine {

// Clips the maskable graphics below its object to its rectangle, for the eye and for the pointer. A turned
// mask clips to the upright box around it. It does not reach into a canvas that overrides the sorting.
class RectMask final : public CanvasPart {
public:
    static void Describe(Class<RectMask>& type);
};

}  // namespace veltrane::inline Engine

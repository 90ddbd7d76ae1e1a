/*
 * Registers the mask for reflection, with no properties of its own.
 */
#include "engine/canvas/rect_mask.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void RectMask::Describe(Class<RectMask>& type) { type.Base<Component>(); }

}  // namespace veltrane::inline Engine

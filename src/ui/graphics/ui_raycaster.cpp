/*
 * Registers the hit area for reflection as a Graphic without members of its own.
 */
#include "ui/graphics/ui_raycaster.h"

#include "reflect/class.h"

namespace veltrane {

void UIRaycaster::Describe(Class<UIRaycaster>& type) { type.Base<Graphic>(); }

}  // namespace veltrane

/*
 * Registers the size listener and its onChange callback for reflection, so that scripts can set
 * it.
 */
#include "ui/listeners/rect_transform_dimensions_change.h"

#include "reflect/class.h"

namespace veltrane {

void RectTransformDimensionsChange::Describe(Class<RectTransformDimensionsChange>& type) {
    type.Base<Component>();
    type.Field<&RectTransformDimensionsChange::onChange>("onChange");
}

}  // namespace veltrane

/*
 * Makes layout components require a RectTransform and lets LayoutElement answer with the sizes
 * stored in its fields. Reflected writes go through DescribeSetting, which marks the layout dirty
 * only when the value really changes.
 */
#include "engine/canvas/layout/layout_element.h"

#include "engine/canvas/rect_transform.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void LayoutComponent::OnAttached() { RectTransform::Require(*this); }

void LayoutElement::Describe(Class<LayoutElement>& type) {
    using T = LayoutElement;
    type.Base<Component>();
    DescribeSetting<&T::ignoreLayout>(type, "ignoreLayout");
    DescribeSetting<&T::minWidth>(type, "minWidth");
    DescribeSetting<&T::minHeight>(type, "minHeight");
    DescribeSetting<&T::preferredWidth>(type, "preferredWidth");
    DescribeSetting<&T::preferredHeight>(type, "preferredHeight");
    DescribeSetting<&T::flexibleWidth>(type, "flexibleWidth");
    DescribeSetting<&T::flexibleHeight>(type, "flexibleHeight");
    DescribeSetting<&T::layoutPriority>(type, "layoutPriority");
}

// Negative fields are passed on unchanged, as they mean no answer. The default priority of 1
// outranks sources that keep 0.
LayoutSizes LayoutElement::GetLayoutSizes(Axis axis) {
    if (axis == Horizontal) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

}  // namespace veltrane::inline Engine

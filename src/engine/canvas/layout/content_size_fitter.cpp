/*
 * Sets the object's rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutRebuilder measures for the object.
 */
#include "engine/canvas/layout/content_size_fitter.h"

#include "engine/canvas/rect_transform.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Describe(Enum<FitMode>& type) { type.Names({"Unconstrained", "MinSize", "PreferredSize"}); }

void ContentSizeFitter::Describe(Class<ContentSizeFitter>& type) {
    type.Base<Component>();
    DescribeSetting<&ContentSizeFitter::horizontalFit>(type, "horizontalFit");
    DescribeSetting<&ContentSizeFitter::verticalFit>(type, "verticalFit");
}

void ContentSizeFitter::ApplyLayout(Axis axis) {
    const FitMode mode = axis == Horizontal ? horizontalFit : verticalFit;
    // Returns before measuring, so a size set by other means stays.
    if (mode == FitMode::Unconstrained) return;
    const LayoutSizes sizes = LayoutRebuilder::Measure(GetGameObject(), axis);
    // The flexible size plays no part here.
    RectTransform::Require(*this).SetSizeOnAxis(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace veltrane::inline Engine

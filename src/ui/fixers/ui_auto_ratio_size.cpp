/*
 * Recomputes the element's size from its parent's at creation and at each size change, deriving
 * one side from the other by the authored shape.
 */
#include "ui/fixers/ui_auto_ratio_size.h"

#include "reflect/class.h"
#include "ui/fixers/aspect.h"

namespace veltrane {

void Describe(Enum<UIAutoRatioEnum>& type) { type.Names({"Auto", "Height"}); }

void UIAutoRatioSize::Describe(Class<UIAutoRatioSize>& type) {
    type.Base<Component>();
    type.Field<&UIAutoRatioSize::showWidth>("showWidth", Authored);
    type.Field<&UIAutoRatioSize::showHeight>("showHeight", Authored);
    type.Field<&UIAutoRatioSize::mode>("mode", Authored);
}

void UIAutoRatioSize::OnRectSizeChanged() {
    RectTransform& rect = RectTransform::Require(*this);
    const RectTransform* parent = rect.GetParentRect();
    if (!parent) return;
    const Vector2 room = parent->GetRect().Size();
    // The default shape is about 2.17. A parent of 2000 by 750 is wider, so Auto takes its width
    // and gives 2000 by 923; a parent of 1000 by 750 gives 1625 by 750.
    const bool byWidth = mode == UIAutoRatioEnum::Auto && AspectOf(room) > showWidth / showHeight;
    // A size delta is added to the span of the anchors, so it equals the size only while they
    // coincide.
    rect.SetSizeDelta(byWidth ? Vector2(room.x, room.x * showHeight / showWidth)
                              : Vector2(room.y * showWidth / showHeight, room.y));
}

}  // namespace veltrane

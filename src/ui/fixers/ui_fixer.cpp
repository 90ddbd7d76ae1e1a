/*
 * Reacts to a change of size by choosing the side the canvas scaler matches, then sizing the top
 * pieces and the listed elements. The difference between the screen's and the reference's aspect
 * decides both the side and whether the top pieces appear. With autoFixRadioCutWidth off, only the
 * scaler is adjusted. The scaler is looked up on first need and kept, so elements can be cut
 * before any size change has arrived.
 */
#include "ui/fixers/ui_fixer.h"

#include <algorithm>

#include "reflect/class.h"
#include "ui/fixers/aspect.h"

namespace veltrane {

void UIFixer::Describe(Class<UIFixer>& type) {
    using T = UIFixer;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Method<&T::AddCutTransform>("AddCutTransform", {"element"});
    type.Field<&T::autoFixRadioCutWidth>("autoFixRadioCutWidth", both);
    type.Field<&T::cutTop>("cutTop", both);
    type.Field<&T::cutTopLeft>("cutTopLeft", both);
    type.Field<&T::cutTopRight>("cutTopRight", both);
    type.Field<&T::cutTransformList>("cutTransformList", both);
}

void UIFixer::CutTransform(RectTransform* element) {
    if (!element || !FindScaler()) return;
    // For an element 100 high and a reference aspect of 1.5, a screen of 2.0 gives a width of 150
    // and a screen of 1.2 gives 120.
    const float aspect = std::min(ScreenAspect(), ReferenceAspect(*canvasScaler));
    element->SetSizeOnAxis(0, aspect * element->GetRect().height);
}

void UIFixer::AddCutTransform(RectTransform* element) {
    if (!autoFixRadioCutWidth) return;
    // The element is listed before it is cut, so if no scaler is found now, a later size change
    // can still size it.
    cutTransformList.emplace_back(element);
    CutTransform(element);
}

void UIFixer::OnRectSizeChanged() {
    if (!FindScaler()) return;
    const float excessAspect = ScreenAspect() - ReferenceAspect(*canvasScaler);
    canvasScaler->SetMatchWidthOrHeight(excessAspect >= 0 ? 1 : 0);
    if (!autoFixRadioCutWidth) return;
    if (cutTop) FitTop(excessAspect);
    // A copy, because those who hear of the new sizes may add to the list.
    for (const auto& element : std::vector(cutTransformList)) CutTransform(element.Get());
}

CanvasScaler* UIFixer::FindScaler() {
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    return canvasScaler.Get();
}

void UIFixer::FitTop(float excessAspect) {
    // The side pieces reach a little too far, so that no gap shows.
    constexpr float overlap = 0.1f;

    const bool wide = excessAspect >= 0;
    if (wide) {
        CutTransform(cutTop.Get());
        for (const auto& side : {cutTopLeft, cutTopRight}) {
            // The screen exceeds the reference shape by the excess aspect times the height, half
            // of it on each side. With an excess of 0.5 and a height of 100 that is 25 a side, and
            // the overlap makes it 30.
            if (side) side->SetSizeOnAxis(0, (excessAspect + overlap) * side->GetRect().height / 2);
        }
    }
    // Asked again, because whoever hears of the new sizes may have destroyed the piece.
    if (cutTop) cutTop->GetGameObject().SetActive(wide);
}

}  // namespace veltrane

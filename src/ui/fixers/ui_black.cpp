/*
 * Keeps a stretched panel no wider than the canvas's reference width, looking up the canvas and
 * its scaler again whenever either is missing.
 */
#include "ui/fixers/ui_black.h"

#include <algorithm>

#include "engine/scene/screen.h"
#include "reflect/class.h"

namespace veltrane {

void UIBlack::Describe(Class<UIBlack>& type) { type.Base<Component>(); }

void UIBlack::OnRectSizeChanged() {
    const Handle<RectTransform> rect = RectTransform::Of(*this);
    if (!canvasScaler || !canvas) {
        canvasScaler = GetGameObject().GetComponentInParent<CanvasScaler>();
        canvas = GetGameObject().GetComponentInParent<Canvas>();
        rect->SetPivot(Vector2(0.5f));
        if (rect) rect->Stretch();
    }
    if (!rect || !canvasScaler || !canvas) return;
    const float screenWidth = Screen::GetWidth() / canvas->GetScaleFactor();
    // The delta is relative to the stretched width. A reference of 750 on a screen of 1000 canvas
    // units gives -250; on one of 700 units the difference is positive and is cut to 0.
    rect->SetSizeDelta({std::min(canvasScaler->GetReferenceResolution().x - screenWidth, 0.0f), 0});
}

}  // namespace veltrane

#pragma once

#include <vector>

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/rect_transform.h"

namespace veltrane {

// Beside a canvas scaler: scales by height on a screen at least as wide as the reference and by width
// otherwise, and keeps chosen elements from growing wider than the reference shape.
class UIFixer final : public Component, public RectSizeListener {
public:
    static void Describe(Class<UIFixer>& type);

    // Sets the element's width to its height times the narrower of the screen's and the reference's aspect.
    void CutTransform(RectTransform* element);
    // Does so now and at every change of size, unless cutting is off.
    void AddCutTransform(RectTransform* element);

    bool autoFixRadioCutWidth = true;  // layouts and scripts rely on this spelling
    Handle<RectTransform> cutTop;      // shown only on a wide screen
    // Sized to cover what is left beside `cutTop`.
    Handle<RectTransform> cutTopLeft;
    Handle<RectTransform> cutTopRight;
    std::vector<Handle<RectTransform>> cutTransformList;

private:
    void OnRectSizeChanged() override;
    CanvasScaler* FindScaler();
    void FitTop(float excessAspect);

    Handle<CanvasScaler> canvasScaler;
};

}  // namespace veltrane

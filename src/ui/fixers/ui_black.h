#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/rect_transform.h"

namespace veltrane {

// A panel that fills its parent, but on a wide screen only the canvas's reference width in the middle.
class UIBlack final : public Component, public RectSizeListener {
public:
    static void Describe(Class<UIBlack>& type);

private:
    void OnAttached() override { RectTransform::Require(*this); }
    // A panel that joins a canvas which has its size already hears of no change.
    void OnEnable() override { OnRectSizeChanged(); }
    void OnRectSizeChanged() override;

    Handle<CanvasScaler> canvasScaler;
    Handle<Canvas> canvas;
};

}  // namespace veltrane

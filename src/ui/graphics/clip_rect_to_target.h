#pragma once

#include <vector>

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/rect_transform.h"

namespace veltrane {

// Clips the graphics that are on and below its object at its creation to the rectangle of another element.
// It follows when that element moves, but not when it only changes its size.
class ClipRectToTarget final : public Component {
public:
    static void Describe(Class<ClipRectToTarget>& type);

    RectTransform* GetTarget() const { return target.Get(); }
    // None ends the clipping.
    void SetTarget(RectTransform* value);
    void SetTargetClippingRect();

private:
    // After the scroll views, which move their content late in the frame.
    int GetExecutionOrder() const override { return 100; }
    void OnCreate() override;
    void OnEnable() override { SetTargetClippingRect(); }
    void OnLateFrame() override;
    void OnDisable() override { StopClipping(); }
    void StopClipping();

    Handle<RectTransform> target;
    std::vector<Handle<CanvasRenderer>> canvasRenderers;
    Vector2 lastPos;  // of the target in the world, when the rectangle was last applied
};

}  // namespace veltrane

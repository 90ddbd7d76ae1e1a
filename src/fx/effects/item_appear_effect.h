#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/events/pointer_handlers.h"
#include "fx/effects/item_scale.h"

namespace veltrane {

// Glides a list item into place while fading it in. From the first `Set` on, it also shrinks the item
// while it is pressed.
class ItemAppearEffect final : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Class<ItemAppearEffect>& type);

    // Puts the item, invisible, `distance` times `direction` before where it is now, on axis 0 (x) or 1 (y).
    // After `delay` seconds of real time it glides back in about `smoothTime`. Throws for another axis, and
    // on an object that has no rectangle.
    void Set(float delay, int32_t glideAxis, float smoothTime, float distance, Vector2 direction);
    // Leaves the item where it is, opaque.
    void Stop();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    void OnFrame() override;

    void Glide();
    void ApplyAlpha(float alpha);

    Handle<RectTransform> rect;
    double glideTime = 0;  // when the glide begins, in real time
    int32_t axis = 1;
    float elasticity = 1.2f;
    float offset = 30;
    bool stop = true;
    Vector2 toPos;
    Vector2 curPos;
    Vector2 size{1};
    float curSpeed = 0;
    float lastAlpha = -1;
    std::vector<CanvasRenderer*> renderers;  // kept for its memory
    std::optional<ItemScale> itemScale;
};

}  // namespace veltrane

#pragma once

#include "engine/canvas/widgets/scroll_rect.h"

namespace veltrane {

// A list of items of one size that comes to rest on a whole item, in the direction of the last drag, and
// shows the items near its centre larger. It scrolls horizontally if that is on, or else vertically.
class PageScrollRect final : public ScrollRect {
public:
    static void Describe(Class<PageScrollRect>& type);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    Vector2 itemSize{420, 415.9f};
    Vector2 spacing;
    float maxScale = 1.1f;
    // The width of the zone around the centre in which items are enlarged.
    int32_t scaleRange = 600;
    // The fraction of the remaining distance that settling covers per second of game time.
    float moveVelocity = 10;

private:
    void OnDisable() override;
    void OnLateFrame() override;

    Axis GetAxis() const { return horizontal ? Horizontal : Vertical; }
    // Turns a position or movement of the content into one that grows as the user scrolls on, and back.
    float Forward(float value) const { return horizontal ? -value : value; }
    void ChoosePage();
    void Settle();
    void ScaleItems();

    bool dragging = false;
    bool moving = false;
    float moveTarget = 0;  // the content's anchored position on the axis
    Vector2 lastContentPos;
    Vector2 moveDir;  // the content's movement at the last drag event
};

}  // namespace veltrane

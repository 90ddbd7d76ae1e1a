#pragma once

#include "ui/listeners/ui_event_listener.h"

namespace veltrane {

// Touch and hold, with repeats on real time. A touch also ends when the element is hidden or the
// application loses the focus.
class UITouchListener final : public PointerListener<UITouchListener>,
                              public PointerDownHandler,
                              public PointerUpHandler {
public:
    static void Describe(Class<UITouchListener>& type);

    // Seconds between repeats, of which a frame has at most one, and before the first.
    float touchingDelta = 0;
    float touchingBeginDelta = 0.5f;
    bool pressed = false;

    Action onTouchBegin;
    Action onTouchEnd;
    Action onTouching;

private:
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnFrame() override;
    void OnDisable() override { Interrupt(); }
    void OnFocus(bool focused) override;
    void Interrupt();

    double nextCheckPressTimeAt = 0;
};

}  // namespace veltrane

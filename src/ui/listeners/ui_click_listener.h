#pragma once

#include "base/geometry.h"
#include "ui/listeners/ui_event_listener.h"

namespace veltrane {

// Tests the release against the rectangle that the element had at the press, so that a button which
// shrinks under the finger still takes a click near its edge.
class UIClickListener final : public PointerListener<UIClickListener>,
                              public PointerDownHandler,
                              public PointerUpHandler {
public:
    static void Describe(Class<UIClickListener>& type);

    void CallOnClick() const { onClick(); }
    void CallOnRightClick() const { onRightClick(); }
    void CallOnDoubleClick() const { onDoubleClick(); }

    // A click calls one of these at most: the second of two quick clicks never reaches onClick.
    Action onClick;
    Action onRightClick;
    Action onDoubleClick;

private:
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    bool IsReleasedInside(const PointerEventData& event) const;

    Rect rect;
};

}  // namespace veltrane

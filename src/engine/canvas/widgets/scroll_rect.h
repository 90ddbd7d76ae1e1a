#pragma once

#include "engine/canvas/widgets/scroll_view.h"

namespace veltrane::inline Engine {

// The standard scroll view.
class ScrollRect : public ScrollView {
public:
    struct ScrollRectEvent : ListenerList<ScrollRectEvent, Vector2> {
        static constexpr const char* passes[] = {"normalizedPosition"};
    };

    static void Describe(Class<ScrollRect>& type);

    MovementType movementType = MovementType::Elastic;
    // With the normalised position, at most once per frame.
    const Ref<ScrollRectEvent> onValueChanged = Make<ScrollRectEvent>();

private:
    MovementType GetEdgeRule() const override { return movementType; }
    // A softer spring lets the wheel push a little past the edge without juddering.
    float GetSpringTime(bool afterWheel) const override { return afterWheel ? 3 * elasticity : elasticity; }
    void ReportPosition(Vector2 normalized) override { onValueChanged->Invoke(normalized); }
};

}  // namespace veltrane::inline Engine

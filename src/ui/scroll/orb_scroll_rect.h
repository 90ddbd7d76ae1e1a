#pragma once

#include "engine/canvas/widgets/scroll_view.h"

namespace veltrane {

// A scroll view that can snap to a grid, and that tells when a drag begins and ends.
class OrbScrollRect final : public ScrollView {
public:
    // NoCross stops at the edges under the finger, and comes to rest on whole slices.
    enum class MovementType { Unrestricted, Elastic, Clamped, NoCross };
    struct ScrollRectEvent : ListenerList<ScrollRectEvent, Vector2> {
        static constexpr const char* passes[] = {"normalizedPosition"};
        static void Describe(Class<ScrollRectEvent>& type);
    };

    static void Describe(Class<OrbScrollRect>& type);

    bool IsActive() const { return IsActiveAndEnabled() && content; }
    // Stage 2, which comes after layout, takes in the new sizes; the others have nothing to do.
    void Rebuild(int32_t stage);

    void OnBeginDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    MovementType movementType = MovementType::Elastic;
    // As a fraction of the content's size; zero or less means no snapping on that axis.
    Vector2 sliceSize;
    Action BeginDragCallback, EndDragCallback;
    Ref<ScrollRectEvent> onValueChanged = Make<ScrollRectEvent>();  // may be replaced, but is never empty

private:
    Engine::MovementType GetEdgeRule() const override;
    bool StretchesUnderDrag() const override { return movementType == MovementType::Elastic; }
    float Coast(Axis axis, float position, float& speed, float seconds) override;
    void ReportPosition(Vector2 normalized) override { onValueChanged->Invoke(normalized); }

    void SetLayoutHorizontal() { ApplyLayout(Horizontal); }
    void SetLayoutVertical() { ApplyLayout(Vertical); }
};

void Describe(Enum<OrbScrollRect::MovementType>& type);

}  // namespace veltrane

#pragma once

#include <optional>

#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/selectable.h"
#include "engine/scene/listener_list.h"

namespace veltrane::inline Engine {

// The way in which the value grows.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
void Describe(Enum<TrackDirection>& type);

// What sliders and scroll bars share: a value that is set by dragging a handle along a track. The track is
// the handle's parent, and the widget moves the handle by its anchors.
class TrackWidget : public Selectable, public PotentialDragHandler, public DragHandler {
public:
    struct ChangeEvent : ListenerList<ChangeEvent, float> {
        static constexpr const char* passes[] = {"value"};
    };

    static void Describe(Class<TrackWidget>& type);

    RectTransform* GetHandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect) { Change(handleRect, rect); }
    TrackDirection GetDirection() const { return direction; }
    void SetDirection(TrackDirection way) { Change(direction, way); }

    // Always within the widget's range.
    float GetValue() const { return Constrain(value); }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);

    const Ref<ChangeEvent> onValueChanged = Make<ChangeEvent>();

protected:
    TrackWidget() = default;

    // For a setting that moves the handle or the range.
    template <class T>
    void Change(T& setting, std::type_identity_t<T> newValue) {
        setting = newValue;
        if (IsCreated()) SetValue(value);
    }
    // Makes `part` span that stretch of its parent, in fractions along the direction.
    void Span(RectTransform& part, float from, float to) const;
    virtual const RectTransform* GetTrack() const;

private:
    virtual float Constrain(float wanted) const = 0;
    // Where the value lies in its range, from 0 to 1.
    virtual float GetNormalizedValue() const = 0;
    virtual void SetNormalizedValue(float fraction) = 0;
    // The fraction of the track between the handle's anchors.
    virtual float GetHandleLength() const { return 0; }
    virtual void ShowValue() {}

    void OnEnable() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEventData& event) override;

    Axis GetAxis() const { return direction < TrackDirection::BottomToTop ? Horizontal : Vertical; }
    bool IsReversed() const {
        return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom;
    }
    // The normalised value that centres the handle on the pointer; not clamped.
    std::optional<float> GetValueUnder(const PointerEventData& event) const;
    void Show();

    Handle<RectTransform> handleRect;
    TrackDirection direction = TrackDirection::LeftToRight;
    float value = 0;
    float grip = 0;  // from the handle's centre to where it was grabbed, as a normalised value
};

}  // namespace veltrane::inline Engine

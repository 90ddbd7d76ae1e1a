#pragma once

#include <array>
#include <optional>

#include "engine/canvas/layout/layout_rebuilder.h"
#include "engine/canvas/widgets/scrollbar.h"

namespace veltrane::inline Engine {

// What happens at the edges of the content.
enum class MovementType { Unrestricted, Elastic, Clamped };
void Describe(Enum<MovementType>& type);

// The last takes the room of a bar that shows from the viewport.
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
void Describe(Enum<ScrollbarVisibility>& type);

// The workings of every scroll view: it moves the anchored position of its content after a drag, the wheel
// or a scroll bar, on the unscaled clock. It clips nothing; a RectMask on the viewport does.
// Layouts use ScrollRect or another derived class.
class ScrollView : public LayoutComponent,
                   public ChildLayoutController,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static void Describe(Class<ScrollView>& type);

    // (0, 0) shows the lower left corner of the content and (1, 1) the upper right. Layouts that are
    // waiting are worked out before a position is set, so content that was just added counts.
    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { ScrollTo(Horizontal, value); }
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { ScrollTo(Vertical, value); }

    // Units per second.
    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = IsFinite(value) ? value : Vector2(); }
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    Handle<RectTransform> content;
    // The visible area; the view's own rectangle when there is none.
    Handle<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    float elasticity = 0.1f;  // seconds that the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // the fraction of the speed left after a second
    float scrollSensitivity = 1;
    Handle<Scrollbar> horizontalScrollbar, verticalScrollbar;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float horizontalScrollbarSpacing = 0, verticalScrollbarSpacing = 0;

protected:
    ScrollView() = default;

    // Describes the public fields. Derived classes spell their names differently in layouts.
    using Spelling = std::string (*)(std::string_view name);
    template <class T>
    static void DescribeSettings(Class<T>& type, Access access, Spelling spell);

    // What a derived class decides.
    virtual MovementType GetEdgeRule() const = 0;
    virtual bool StretchesUnderDrag() const { return GetEdgeRule() == MovementType::Elastic; }
    virtual float GetSpringTime(bool /*afterWheel*/) const { return elasticity; }
    // One step of the free movement along an axis: updates the velocity and gives the new position.
    virtual float Coast(Axis axis, float position, float& speed, float seconds);
    virtual void ReportPosition(Vector2 normalized) = 0;

    RectTransform& GetViewRect() const { return viewport ? *viewport : RectTransform::Require(*this); }
    // In the space of the view, and at least as large as that.
    const Rect& GetContentBounds() const { return contentBounds; }
    // What it takes to bring the content back to the edges if it were moved by `move`.
    Vector2 GetOffsetBackInside(Vector2 move = {}) const;
    // Brings the bounds and the scroll bars up to date, and tells whether anything had changed.
    bool Refresh();

    void OnDisable() override;
    void OnLateFrame() override;
    void ApplyLayout(Axis axis) override;

private:
    struct Bar {
        Scrollbar* scrollbar;
        ScrollbarVisibility visibility;
        float spacing;
    };
    struct Drag {
        int32_t pointerId;
        Vector2 pointerStart, contentStart;
    };

    bool MayScroll(int axis) const { return axis == Horizontal ? horizontal : vertical; }
    void MeasureBounds();
    void UpdateBounds();
    void MoveContent(Vector2 position);
    void ScrollTo(Axis axis, float normalized);
    Vector2 Normalize() const;
    void Glide(float seconds, bool afterWheel);

    Bar GetBar(int axis) const;
    bool Overflows(int axis) const { return contentBounds.Size()[axis] > viewBounds.Size()[axis] + 0.01f; }
    void ListenToBars();
    void ShowPositionOnBars();
    void ShowNeededBars();
    // What the bars that show take from the width and the height of the viewport.
    Vector2 GetRoomForBars() const;
    bool ExpandsViewport() const;
    void FitViewport();

    Vector2 velocity;
    std::optional<Drag> drag;
    Rect viewBounds, contentBounds;
    Rect previousViewBounds, previousContentBounds;
    Vector2 previousPosition;
    Vector2 roomGivenToBars;
    std::array<Handle<Scrollbar>, 2> heardBars;
    std::array<Callback<void(float)>, 2> barListeners;
    bool movingBars = false;
    bool wheeled = false;
    bool laidOut = false;
};

template <class T>
void ScrollView::DescribeSettings(Class<T>& type, Access access, Spelling spell) {
    using S = ScrollView;
    type.template Field<&S::content>(spell("content"), access);
    type.template Field<&S::viewport>(spell("viewport"), access);
    type.template Field<&S::horizontal>(spell("horizontal"), access);
    type.template Field<&S::vertical>(spell("vertical"), access);
    type.template Field<&S::elasticity>(spell("elasticity"), access);
    type.template Field<&S::inertia>(spell("inertia"), access);
    type.template Field<&S::decelerationRate>(spell("decelerationRate"), access);
    type.template Field<&S::scrollSensitivity>(spell("scrollSensitivity"), access);
    type.template Field<&S::horizontalScrollbar>(spell("horizontalScrollbar"), access);
    type.template Field<&S::verticalScrollbar>(spell("verticalScrollbar"), access);
    type.template Field<&S::horizontalScrollbarVisibility>(spell("horizontalScrollbarVisibility"), access);
    type.template Field<&S::verticalScrollbarVisibility>(spell("verticalScrollbarVisibility"), access);
    type.template Field<&S::horizontalScrollbarSpacing>(spell("horizontalScrollbarSpacing"), access);
    type.template Field<&S::verticalScrollbarSpacing>(spell("verticalScrollbarSpacing"), access);
}

}  // namespace veltrane::inline Engine

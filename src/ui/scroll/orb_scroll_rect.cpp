/*
 * Adds slice snapping and drag callbacks to the base scroll view, which still does the scrolling
 * itself. The base asks GetEdgeRule how to treat the edges and Coast for the movement once the
 * content is let go, and reports positions through onValueChanged. Description gives layouts and
 * scripts different names for some of the same fields, and fills in layout calls that need no work
 * here.
 */
#include "ui/scroll/orb_scroll_rect.h"

#include "reflect/class.h"

namespace veltrane {
namespace {

// Layouts spell "content" as "m_Content".
std::string AuthoredName(std::string_view name) {
    // Only the first letter changes, 'c' - 'a' + 'A' being 'C'. The name must not be empty and
    // must begin with a lower-case ASCII letter.
    return "m_" + std::string(1, static_cast<char>(name.front() - 'a' + 'A')) + std::string(name.substr(1));
}

void HasNothingToDo(OrbScrollRect&) {}

// A scroll view asks a layout for no size of its own.
template <class Number>
Number NoAnswer(const OrbScrollRect&) {
    return -1;
}

OrbScrollRect::ScrollRectEvent& GetEvent(OrbScrollRect& self) { return *self.onValueChanged; }
// Taking a reference rather than a pointer keeps scripts from leaving the event empty, which
// GetEvent and ReportPosition rely on.
void SetEvent(OrbScrollRect& self, OrbScrollRect::ScrollRectEvent& event) { self.onValueChanged = event; }

}  // namespace

void Describe(Enum<OrbScrollRect::MovementType>& type) {
    type.Names({"Unrestricted", "Elastic", "Clamped", "NoCross"});
}

void OrbScrollRect::ScrollRectEvent::Describe(Class<ScrollRectEvent>& type) {
    ListenerList::Describe(type);
    type.Constructor<>();
}

void OrbScrollRect::Describe(Class<OrbScrollRect>& type) {
    using T = OrbScrollRect;
    type.Base<ScrollView>();
    DescribeSettings(type, Authored, &AuthoredName);
    type.Field<&T::movementType>("m_MovementType", Authored);
    type.Field<&T::movementType>("movementType");
    type.Field<&T::sliceSize>("sliceSize", Authored | Scripted);
    type.Field<&T::BeginDragCallback>("BeginDragCallback");
    type.Field<&T::EndDragCallback>("EndDragCallback");
    type.Property<&GetEvent, &SetEvent>("onValueChanged");
    type.Method<&T::IsActive>("IsActive");
    type.Method<&T::Rebuild>("Rebuild", {"stage"});
    type.Method<&T::SetLayoutHorizontal>("SetLayoutHorizontal");
    type.Method<&T::SetLayoutVertical>("SetLayoutVertical");
    for (const char* name : {"LayoutComplete", "GraphicUpdateComplete", "CalculateLayoutInputHorizontal",
                             "CalculateLayoutInputVertical"}) {
        type.Extension<&HasNothingToDo>(name);
    }
    for (const char* name :
         {"minWidth", "preferredWidth", "flexibleWidth", "minHeight", "preferredHeight", "flexibleHeight"}) {
        type.Property<&NoAnswer<float>>(name);
    }
    type.Property<&NoAnswer<int32_t>>("layoutPriority");
}

void OrbScrollRect::Rebuild(int32_t stage) {
    if (stage == 2) Refresh();
}

void OrbScrollRect::OnBeginDrag(PointerEventData& event) {
    ScrollView::OnBeginDrag(event);
    if (event.button == MouseButton::Left && IsActive()) BeginDragCallback();
}

void OrbScrollRect::OnEndDrag(PointerEventData& event) {
    ScrollView::OnEndDrag(event);
    // Unlike the beginning, the end is reported even when the view is inactive or has no content,
    // so a listener must accept an end without a beginning.
    if (event.button == MouseButton::Left) EndDragCallback();
}

Engine::MovementType OrbScrollRect::GetEdgeRule() const {
    if (movementType == MovementType::NoCross) return Engine::MovementType::Elastic;
    // The cast needs the first three values to have the same numbers as the engine's; NoCross has
    // been dealt with above.
    return static_cast<Engine::MovementType>(movementType);
}

// The target is chosen afresh at each step, so a fling can carry the content on to a later slice.
float OrbScrollRect::Coast(Axis axis, float position, float& speed, float seconds) {
    // This is the length of one slice. It is 0 for content without a size, and the test for `unit
    // > 0` then also prevents a division by zero.
    const float unit = GetContentBounds().Size()[axis] * sliceSize[axis];
    const bool snaps =
        movementType == MovementType::NoCross && unit > 0 && !Approximately(sliceSize, Vector2());
    if (!snaps) return ScrollView::Coast(axis, position, speed, seconds);
    // Rounds to the nearest slice: with content 2000 wide and a sliceSize of 0.25 the unit is 500,
    // and from -1130 the target is floor(-2.26 + 0.5) = -2 slices, or -1000.
    position = SmoothDamp(position, unit * std::floor(position / unit + 0.5f), speed, elasticity, seconds);
    if (std::abs(speed) < 1) speed = 0;
    return position;
}

}  // namespace veltrane

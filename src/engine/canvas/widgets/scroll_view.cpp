/*
 * Moves a content rectangle behind a view by drag, wheel, bar or script. The input handlers set
 * the anchored position at once; OnLateFrame then runs the glide or spring, updates the bars and
 * reports a change. The calculations read viewBounds and contentBounds, which are snapshots, so
 * they have to be measured again after the content moves or a layout is rebuilt. Rebuilding can
 * also end the view's life, which is why IsDestroyed is asked afterwards.
 */
#include "engine/canvas/widgets/scroll_view.h"

#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Goes by the local placements where it can, so that moving or scaling the whole view, even to zero,
// changes nothing.
Vector2 ToSpaceOf(const Transform& space, const Transform& from, Vector3 point) {
    for (const Transform* step = &from; step != &space; step = step->GetParent()) {
        // Past the root, the space was no ancestor and the point is in world coordinates, so the
        // inverse transform has to finish the job.
        if (!step) return space.InverseTransformPoint(point);
        point = step->GetLocalPosition() + step->GetLocalRotation() * (step->GetLocalScale() * point);
    }
    return point;
}

Rect BoundsIn(const Transform& space, const RectTransform& rect) {
    const Vector2 low = rect.GetRect().Min(), high = rect.GetRect().Max();
    Vector2 min(infinity), max(-infinity);
    // A rotated rectangle can have its extremes at any corner, so two opposite ones are not
    // enough.
    for (const Vector2& corner : {low, high, Vector2(low.x, high.y), Vector2(high.x, low.y)}) {
        const Vector2 point = ToSpaceOf(space, rect, {corner, 0});
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

// How far content that is pulled past its edge follows; never a whole view.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign follows
    // the overshoot.
    return std::copysign((1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize, overshoot);
}

float SpringBack(float position, float edge, float& speed, float springTime, float seconds) {
    position = SmoothDamp(position, edge, speed, springTime, seconds);
    // The spring alone never quite arrives.
    if (std::abs(edge - position) > 0.25f || std::abs(speed) > 5) return position;
    speed = 0;
    return edge;
}

}  // namespace

void Describe(Enum<MovementType>& type) { type.Names({"Unrestricted", "Elastic", "Clamped"}); }

void ScrollView::Describe(Class<ScrollView>& type) {
    using T = ScrollView;
    type.Base<Component>();
    DescribeSettings(type, Scripted, [](std::string_view name) { return std::string(name); });
    type.Property<&T::GetVelocity, &T::SetVelocity>("velocity");
    type.Property<&T::GetNormalizedPosition, &T::SetNormalizedPosition>("normalizedPosition");
    type.Property<&T::GetHorizontalNormalizedPosition, &T::SetHorizontalNormalizedPosition>(
        "horizontalNormalizedPosition");
    type.Property<&T::GetVerticalNormalizedPosition, &T::SetVerticalNormalizedPosition>(
        "verticalNormalizedPosition");
    type.Method<&T::StopMovement>("StopMovement");
    type.Method<&T::OnScroll>("OnScroll", {"eventData"});
    type.Method<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag", {"eventData"});
    type.Method<&T::OnBeginDrag>("OnBeginDrag", {"eventData"});
    type.Method<&T::OnDrag>("OnDrag", {"eventData"});
    type.Method<&T::OnEndDrag>("OnEndDrag", {"eventData"});
}

// Not a pure read: under the Clamped rule UpdateBounds may move the content first.
Vector2 ScrollView::GetNormalizedPosition() {
    UpdateBounds();
    return Normalize();
}

// ScrollTo ignores the horizontal and vertical switches, so a script can also set an axis that the
// user cannot scroll.
void ScrollView::SetNormalizedPosition(Vector2 value) {
    ScrollTo(Horizontal, value.x);
    ScrollTo(Vertical, value.y);
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.button == MouseButton::Left) StopMovement();
}

// Of several fingers, the last to begin leads.
void ScrollView::OnBeginDrag(PointerEventData& event) {
    if (event.button != MouseButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Keeps both starting points, so that OnDrag works from the whole distance and does not add up
    // rounding errors.
    drag = {event.pointerId, event.GetPositionIn(GetViewRect()).value_or(Vector2()),
            content->GetAnchoredPosition()};
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (event.button != MouseButton::Left || !drag || drag->pointerId != event.pointerId || !content) return;
    const std::optional<Vector2> pointer = event.GetPositionIn(GetViewRect());
    if (!pointer) return;
    UpdateBounds();
    Vector2 position = drag->contentStart + *pointer - drag->pointerStart;
    // The bounds belong to the present position, so the move is passed relative to that.
    const Vector2 offset = GetOffsetBackInside(position - content->GetAnchoredPosition());
    position += offset;
    if (StretchesUnderDrag()) {
        // The position is at the edge by now. Content pulled 100 too far has an offset of -100,
        // and subtracting the negative band lets it about 43 past the edge of a view of 200.
        position -= Vector2(RubberBand(offset.x, viewBounds.width), RubberBand(offset.y, viewBounds.height));
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEventData& event) {
    // The velocity is left alone, and Glide carries on with it from the next late frame.
    if (event.button == MouseButton::Left && drag && drag->pointerId == event.pointerId) drag.reset();
}

void ScrollView::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled()) return;
    LayoutRebuilder::RebuildDirty();
    if (!content || IsDestroyed()) return;
    UpdateBounds();
    Vector2 move(event.scrollDelta.x, -event.scrollDelta.y);
    // With one axis enabled, the stronger component goes to both, and MoveContent drops the
    // disabled one. A plain vertical wheel thus also drives a horizontal view.
    if (horizontal != vertical) move = Vector2(std::abs(move.x) > std::abs(move.y) ? move.x : move.y);
    wheeled = true;
    MoveContent(content->GetAnchoredPosition() + move * scrollSensitivity);
}

float ScrollView::Coast(Axis, float position, float& speed, float seconds) {
    // The power makes the decay independent of the frame rate: at a rate of 0.135, a speed of 1000
    // is about 367 after half a second and 135 after a whole one.
    speed = inertia ? speed * std::pow(Clamp01(decelerationRate), seconds) : 0;
    // A decay never reaches zero by itself, and Glide can rest only at exactly zero.
    if (std::abs(speed) < 1) speed = 0;
    return position + speed * seconds;
}

Vector2 ScrollView::GetOffsetBackInside(Vector2 move) const {
    Vector2 offset;
    if (GetEdgeRule() == MovementType::Unrestricted) return offset;
    const Vector2 toMin = viewBounds.Min() - (contentBounds.Min() + move);
    const Vector2 toMax = viewBounds.Max() - (contentBounds.Max() + move);
    constexpr float tolerance = 0.001f;
    for (const Axis axis : {Horizontal, Vertical}) {
        if (!MayScroll(axis)) continue;
        // With a view from 0 to 100 and content from 10 to 210, toMin is -10 and closes the gap at
        // the low side. MeasureBounds makes the content at least as large as the view, so the two
        // sides do not compete.
        offset[axis] = toMin[axis] < -tolerance ? toMin[axis] : toMax[axis] > tolerance ? toMax[axis] : 0;
    }
    return offset;
}

bool ScrollView::Refresh() {
    if (!content) return false;
    UpdateBounds();
    const Vector2 position = content->GetAnchoredPosition();
    if (viewBounds == previousViewBounds && contentBounds == previousContentBounds &&
        position == previousPosition) {
        return false;
    }
    // OnLateFrame derives the drag velocity from previousPosition, so this has to come after that
    // step.
    previousViewBounds = viewBounds;
    previousContentBounds = contentBounds;
    previousPosition = position;
    ShowPositionOnBars();
    return true;
}

void ScrollView::OnDisable() {
    LayoutComponent::OnDisable();
    StopMovement();
    drag.reset();
    // Clearing laidOut makes the first late frame after enabling work out the waiting layouts
    // again.
    wheeled = laidOut = false;
}

void ScrollView::OnLateFrame() {
    if (!std::exchange(laidOut, true)) LayoutRebuilder::RebuildDirty();
    if (!content || IsDestroyed()) return;
    UpdateBounds();
    const bool afterWheel = std::exchange(wheeled, false);
    // A stopped clock would otherwise divide by zero below.
    if (const float seconds = Time::GetUnscaledDeltaTime(); seconds > 0) {
        if (!drag) {
            Glide(seconds, afterWheel);
        } else if (inertia) {
            // Blends towards the latest speed, by a fifth in a frame of 0.02 seconds, so that one
            // jerky frame does not decide the throw.
            velocity =
                Lerp(velocity, (content->GetAnchoredPosition() - previousPosition) / seconds, seconds * 10);
        }
    }
    ListenToBars();
    const bool changed = Refresh();
    ShowNeededBars();
    // Setting the bars can run listeners that destroy the view, hence the second check.
    if (changed && !IsDestroyed()) ReportPosition(Normalize());
}

void ScrollView::MeasureBounds() {
    const RectTransform& view = GetViewRect();
    viewBounds = view.GetRect();
    contentBounds = content ? BoundsIn(view, *content) : viewBounds;
    if (!content) return;
    // Content smaller than the view is padded by its pivot. A height of 60 in a view of 100 lacks
    // 40: pivot 1 puts it all below, so the content rests at the top, and pivot 0.5 puts 20 on
    // each side.
    const Vector2 missing = glm::max(viewBounds.Size() - contentBounds.Size(), Vector2());
    const Vector2 pivot = content->GetPivot();
    contentBounds = Rect::FromCorners(contentBounds.Min() - missing * pivot,
                                      contentBounds.Max() + missing * (1.0f - pivot));
}

void ScrollView::UpdateBounds() {
    MeasureBounds();
    if (!content || GetEdgeRule() != MovementType::Clamped) return;
    const Vector2 offset = GetOffsetBackInside();
    if (offset == Vector2()) return;
    content->SetAnchoredPosition(content->GetAnchoredPosition() + offset);
    // The correction moved the content, so the first measurement is out of date.
    MeasureBounds();
}

void ScrollView::MoveContent(Vector2 position) {
    const Vector2 present = content->GetAnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : present.x, vertical ? position.y : present.y});
    UpdateBounds();
}

void ScrollView::ScrollTo(Axis axis, float normalized) {
    LayoutRebuilder::RebuildDirty();
    if (!content || IsDestroyed()) return;
    UpdateBounds();
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    Vector2 move;
    // With a view from 0 to 100 and content from -50 to 250, 200 are hidden. A value of 1 gives 0
    // - 200 + 50 = -150, which brings the upper edges together at 100.
    move[axis] = viewBounds.Min()[axis] - normalized * hidden - contentBounds.Min()[axis];
    if (std::abs(move[axis]) <= 0.01f) return;
    velocity[axis] = 0;
    content->SetAnchoredPosition(content->GetAnchoredPosition() + move);
    UpdateBounds();
}

Vector2 ScrollView::Normalize() const {
    const Vector2 scrolled = viewBounds.Min() - contentBounds.Min(),
                  hidden = contentBounds.Size() - viewBounds.Size();
    Vector2 normalized;
    for (const Axis axis : {Horizontal, Vertical}) {
        // Without overflow the division could be by zero, so the result is just 0 or 1. Content
        // pulled past its edge gives values outside that range.
        normalized[axis] = Overflows(axis) ? scrolled[axis] / hidden[axis] : scrolled[axis] > 0.01f ? 1 : 0;
    }
    return normalized;
}

void ScrollView::Glide(float seconds, bool afterWheel) {
    const Vector2 offset = GetOffsetBackInside();
    if (offset == Vector2() && velocity == Vector2()) return;
    Vector2 position = content->GetAnchoredPosition();
    for (const Axis axis : {Horizontal, Vertical}) {
        float& at = position[axis];
        // The spring acts on an axis only while it is out of bounds; the other axis may coast
        // meanwhile.
        at = offset[axis] != 0 && GetEdgeRule() == MovementType::Elastic
                 ? SpringBack(at, at + offset[axis], velocity[axis], GetSpringTime(afterWheel), seconds)
                 : Coast(axis, at, velocity[axis], seconds);
    }
    // Looks redundant, but the setter turns a velocity that is not finite into zero.
    SetVelocity(velocity);
    MoveContent(position);
}

}  // namespace veltrane::inline Engine

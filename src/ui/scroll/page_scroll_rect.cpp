#include "ui/scroll/page_scroll_rect.h"

#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// Settling covers the last bit in one step, since it would otherwise never arrive.
constexpr float arrivalDistance = 0.5f;
// How far from an edge the content may be left by the arithmetic that puts it there.
constexpr float roundingError = 0.01f;

// Pages lie on whole units. With a fractional step that is just short of index × step, which must not be
// taken for a place on the page before.
float PageFor(float offset, float step, bool forward) {
    offset = std::trunc(offset + roundingError);
    if (offset == std::trunc(std::round(offset / step) * step)) return offset;
    return std::trunc(std::floor((forward ? offset + step - 1 : offset) / step) * step);
}

}  // namespace

void PageScrollRect::Describe(Class<PageScrollRect>& type) {
    using T = PageScrollRect;
    type.Base<ScrollRect>();
    type.Field<&T::itemSize>("itemSize", Authored);
    type.Field<&T::spacing>("spacing", Authored);
    type.Field<&T::maxScale>("maxScale", Authored);
    type.Field<&T::scaleRange>("scaleRange", Authored);
    type.Field<&T::moveVelocity>("moveVelocity", Authored);
}

void PageScrollRect::OnBeginDrag(PointerEventData& event) {
    ScrollRect::OnBeginDrag(event);
    dragging = true;
    if (content) lastContentPos = content->GetAnchoredPosition();
}

void PageScrollRect::OnDrag(PointerEventData& event) {
    ScrollRect::OnDrag(event);
    if (!content) return;
    moveDir = content->GetAnchoredPosition() - lastContentPos;
    lastContentPos = content->GetAnchoredPosition();
}

void PageScrollRect::OnEndDrag(PointerEventData& event) {
    ScrollRect::OnEndDrag(event);
    dragging = false;
}

// A view that is hidden under the finger never hears the end of the drag.
void PageScrollRect::OnDisable() {
    ScrollRect::OnDisable();
    dragging = false;
}

void PageScrollRect::OnLateFrame() {
    ScrollRect::OnLateFrame();
    if (!content || IsDestroyed()) return;
    if (dragging || !Approximately(GetVelocity(), Vector2())) {
        moving = false;
        ScaleItems();
    } else if (moving) {
        Settle();
        ScaleItems();
    } else if (!Approximately(moveDir, Vector2())) {
        ChoosePage();
    }
}

void PageScrollRect::ChoosePage() {
    const Axis axis = GetAxis();
    const float step = (itemSize + spacing)[axis], position = content->GetAnchoredPosition()[axis];
    if (!(step > 0)) return;
    moveTarget = Forward(PageFor(Forward(position), step, Forward(moveDir[axis]) > 0));

    // The end of the content stands in for a page beyond it, or settling and the edge would fight for ever.
    Vector2 move;
    move[axis] = moveTarget - position;
    const float correction = GetOffsetBackInside(move)[axis];
    if (std::abs(correction) > roundingError) {
        moveTarget += correction;
        moving = std::abs(moveTarget - position) > roundingError;
    } else {
        moving = moveTarget != position;
    }
}

void PageScrollRect::Settle() {
    Vector2 position = content->GetAnchoredPosition();
    float& at = position[GetAxis()];
    const float share = moveVelocity * Time::GetDeltaTime(), next = Lerp(at, moveTarget, share);
    const bool stalled = share > 0 && next == at;  // the step is below the precision of a float
    moving = std::abs(moveTarget - next) >= arrivalDistance && !stalled;
    at = moving ? next : moveTarget;
    content->SetAnchoredPosition(position);
}

void PageScrollRect::ScaleItems() {
    const Axis axis = GetAxis();
    const float center =
        Forward(content->GetAnchoredPosition()[axis]) + GetViewRect().GetRect().Size()[axis] / 2;
    for (const auto& child : content->GetGameObject().GetChildren()) {
        RectTransform* item = RectTransform::Of(*child);
        if (!item) continue;
        const float distance = std::abs(-Forward(item->GetAnchoredPosition()[axis]) - center);
        const float scale =
            scaleRange > 0 ? Lerp(maxScale, 1.0f, 2 * distance / static_cast<float>(scaleRange)) : 1;
        item->SetLocalScale({scale, scale, 0});
    }
}

}  // namespace veltrane

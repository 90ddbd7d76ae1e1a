// The scroll bars of a scroll view, and the room that they take from its viewport.

#include "base/scoped_value.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Describe(Enum<ScrollbarVisibility>& type) {
    type.Names({"Permanent", "AutoHide", "AutoHideAndExpandViewport"});
}

ScrollView::Bar ScrollView::GetBar(int axis) const {
    if (axis == Horizontal)
        return {horizontalScrollbar.Get(), horizontalScrollbarVisibility, horizontalScrollbarSpacing};
    return {verticalScrollbar.Get(), verticalScrollbarVisibility, verticalScrollbarSpacing};
}

// Asked each frame, because the bars are plain fields.
void ScrollView::ListenToBars() {
    for (const Axis axis : {Horizontal, Vertical}) {
        Scrollbar* bar = GetBar(axis).scrollbar;
        if (heardBars[axis] == bar) continue;
        if (heardBars[axis]) heardBars[axis]->onValueChanged->RemoveListener(barListeners[axis]);
        heardBars[axis] = bar;
        if (!bar) continue;
        barListeners[axis] = [self = Handle<ScrollView>(this), axis](float value) {
            if (self && self->IsActiveAndEnabled() && !self->movingBars) self->ScrollTo(axis, value);
        };
        bar->onValueChanged->AddListener(barListeners[axis]);
        ShowPositionOnBars();
    }
}

void ScrollView::ShowPositionOnBars() {
    const ScopedValue moving(movingBars, true);
    // The handle shrinks while the content is pulled past its edge.
    const Vector2 shown = viewBounds.Size() - glm::abs(GetOffsetBackInside());
    for (const Axis axis : {Horizontal, Vertical}) {
        const Handle<Scrollbar> bar = GetBar(axis).scrollbar;
        const float length = contentBounds.Size()[axis];
        if (bar) bar->SetSize(length > 0 ? shown[axis] / length : 1);
        if (bar) bar->SetValue(Normalize()[axis]);
    }
}

void ScrollView::ShowNeededBars() {
    for (const Axis axis : {Horizontal, Vertical}) {
        const Bar bar = GetBar(axis);
        if (!bar.scrollbar) continue;
        const bool shown =
            bar.visibility == ScrollbarVisibility::Permanent ? MayScroll(axis) : Overflows(axis);
        bar.scrollbar->GetGameObject().SetActive(shown);
    }
    if (ExpandsViewport() && GetRoomForBars() != roomGivenToBars) MarkLayoutDirty(*this);
}

Vector2 ScrollView::GetRoomForBars() const {
    Vector2 room;
    for (const Axis axis : {Horizontal, Vertical}) {
        const Bar bar = GetBar(axis);
        if (!bar.scrollbar || bar.visibility != ScrollbarVisibility::AutoHideAndExpandViewport ||
            !Overflows(axis))
            continue;
        const int across = 1 - axis;
        room[across] = RectTransform::Require(*bar.scrollbar).GetRect().Size()[across] + bar.spacing;
    }
    return room;
}

bool ScrollView::ExpandsViewport() const {
    const auto expands = [](const Bar& bar) {
        return bar.scrollbar && bar.visibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    };
    return (expands(GetBar(Horizontal)) || expands(GetBar(Vertical))) && viewport && !IsDestroyed() &&
           viewport->GetParent() == &GetTransform();
}

// The vertical bar is at the right and the horizontal one at the bottom.
void ScrollView::ApplyLayout(Axis axis) {
    if (!ExpandsViewport()) return;
    if (axis == Horizontal) return FitViewport();
    // The bars leave each other the corner.
    if (horizontalScrollbar) {
        RectTransform& bar = RectTransform::Require(*horizontalScrollbar);
        bar.SetAnchors({0, bar.GetAnchorMin().y}, {1, bar.GetAnchorMax().y});
        bar.SetOffsets({0, bar.GetOffsetMin().y}, {-roomGivenToBars.x, bar.GetOffsetMax().y});
    }
    if (verticalScrollbar) {
        RectTransform& bar = RectTransform::Require(*verticalScrollbar);
        bar.SetAnchors({bar.GetAnchorMin().x, 0}, {bar.GetAnchorMax().x, 1});
        bar.SetOffsets({bar.GetOffsetMin().x, roomGivenToBars.y}, {bar.GetOffsetMax().x, 0});
    }
}

// Starts from the full size. The room for one bar can make the other necessary, so it takes up to three
// tries.
void ScrollView::FitViewport() {
    viewport->SetAnchors({0, 0}, {1, 1});
    roomGivenToBars = {};
    for (int attempt = 0; attempt < 3; ++attempt) {
        viewport->SetOffsets({0, roomGivenToBars.y}, {-roomGivenToBars.x, 0});
        if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        MeasureBounds();
        const Vector2 needed = glm::max(GetRoomForBars(), roomGivenToBars);
        if (std::exchange(roomGivenToBars, needed) == needed) return;
    }
}

}  // namespace veltrane::inline Engine

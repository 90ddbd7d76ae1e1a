/*
 * Derives a rectangle from its anchors, pivot, size delta and anchored position and from the
 * parent's rectangle. Most setters store their values and call Update, which runs Place down the
 * tree and then lets Announce mark layouts dirty and call the size listeners. SetLocalPosition
 * works the other way and derives the anchored position from a given local one. The cached `rect`
 * is what children are placed against, so it must be current before they are visited.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/layout/layout_element.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

std::vector<Vector3> WorldCornerList(const RectTransform& self) {
    const auto corners = self.GetWorldCorners();
    return {corners.begin(), corners.end()};
}

}  // namespace

void RectTransform::Describe(Class<RectTransform>& type) {
    using T = RectTransform;
    type.Base<Transform>();
    type.Property<&T::GetAnchorMin, &T::SetAnchorMin>("anchorMin", Authored | Scripted);
    type.Property<&T::GetAnchorMax, &T::SetAnchorMax>("anchorMax", Authored | Scripted);
    type.Property<&T::GetPivot, &T::SetPivot>("pivot", Authored | Scripted);
    // Layouts may give the offsets instead; a copy takes the exact size and position, which come second.
    type.Property<&T::GetOffsetMin, &T::SetOffsetMin>("offsetMin", Authored | Scripted);
    type.Property<&T::GetOffsetMax, &T::SetOffsetMax>("offsetMax", Authored | Scripted);
    type.Property<&T::GetSizeDelta, &T::SetSizeDelta>("sizeDelta", Authored | Scripted);
    type.Property<&T::GetAnchoredPosition, &T::SetAnchoredPosition>("anchoredPosition", Authored | Scripted);
    type.Property<&T::GetAnchoredPosition3D, &T::SetAnchoredPosition3D>("anchoredPosition3D");
    type.Property<&T::GetRect>("rect");
    type.Method<&T::SetSizeOnAxis>("SetSizeOnAxis", {"axis", "size"});
    type.Method<&T::Stretch>("Stretch");
    type.Extension<&WorldCornerList>("GetWorldCorners");
}

RectTransform* RectTransform::Of(const GameObject& object) {
    Transform& transform = object.GetTransform();
    // The exact type test suffices because RectTransform is final, and it makes the static cast
    // valid.
    return typeid(transform) == typeid(RectTransform) ? static_cast<RectTransform*>(&transform) : nullptr;
}

// May change the object although the component is const: a plain transform is replaced.
RectTransform& RectTransform::Require(const Component& component) {
    RectTransform* present = Of(component);
    return present ? *present : component.GetGameObject().AddComponent<RectTransform>();
}

// Sets both anchors with one Update, so listeners do not see a rectangle made of one new and one
// old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (!IsFinite(min) || !IsFinite(max) || (min == anchorMin && max == anchorMax)) return;
    anchorMin = min;
    anchorMax = max;
    Update();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    if (!IsFinite(value)) return;
    // The depth goes first, because SetAnchoredPosition returns early when x and y are unchanged,
    // and Place keeps whatever depth it finds.
    StoreLocalPosition({Vector2(GetLocalPosition()), value.z});
    SetAnchoredPosition(value);
}

// The inverse of the position step in Place: with the anchor point at x 50, a local x of 80 gives
// an anchored x of 30. A move leaves `rect` as it is, so neither children nor listeners need an
// Update.
void RectTransform::SetLocalPosition(Vector3 value) {
    const Vector2 anchored = Vector2(value) - GetAnchorPoint(GetParentArea());
    if (!IsFinite(value) || !IsFinite(anchored) || value == GetLocalPosition()) return;
    anchoredPosition = anchored;
    StoreLocalPosition(value);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    const Vector2 size = max - min, position = min + size * pivot;
    // One check covers both values, since a size that is not finite spoils the position too, even
    // at pivot 0. For offsets -10 and 30 at pivot 0.5, the size is 40 and the position 10.
    if (!IsFinite(position)) return;
    sizeDelta = size;
    anchoredPosition = position;
    Update();
}

void RectTransform::SetSizeOnAxis(int32_t axis, float size) {
    if (axis != 0 && axis != 1) throw Error("an axis is 0 or 1");
    Vector2 delta = sizeDelta;
    // In a parent 200 wide with anchors at 0 and 1, a size of 150 is stored as -50.
    delta[axis] = size - GetAnchorSpan()[axis];
    SetSizeDelta(delta);
}

void RectTransform::SetFixedSize(Vector2 size) {
    if (!IsFinite(size)) return;
    anchorMax = anchorMin;
    sizeDelta = size;
    Update();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // SetOffsets has no early return for equal values, so its Update also applies the anchors
    // written just above.
    SetOffsets({}, {});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Vector2 min = rect.Min(), max = rect.Max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

RectTransform* RectTransform::GetParentRect() const {
    const GameObject* parent = GetGameObject().GetParent();
    return parent ? Of(*parent) : nullptr;
}

void RectTransform::AnnounceSize() {
    Resized stretched;
    CollectStretched(stretched);
    Announce(stretched);
}

// A layout group leaves out inactive children, so appearing or vanishing changes what it has to
// arrange.
void RectTransform::OnEnable() { MarkLayoutDirty(*this); }

void RectTransform::OnDisable() { MarkLayoutDirty(*this); }

void RectTransform::Change(Vector2& field, Vector2 value) {
    // An equal value stops here, so repeating a setting places and announces nothing.
    if (!IsFinite(value) || value == field) return;
    field = value;
    Update();
}

Rect RectTransform::GetParentArea() const {
    const RectTransform* parent = GetParentRect();
    return parent ? parent->rect : Rect{};
}

Vector2 RectTransform::GetAnchorPoint(const Rect& parentArea) const {
    // The pivot picks the point between the anchors. For a parent from -100 to 100, anchors 0 and
    // 0.5 with pivot 0.5 give -50.
    return parentArea.Min() + parentArea.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

// Listeners may change or destroy anything, so they hear only once the whole tree is in place.
void RectTransform::Update() {
    Resized resized;
    Place(GetParentArea(), resized);
    Announce(resized);
}

void RectTransform::Place(const Rect& parentArea, Resized& resized) {
    // Stored before the early return below, because a pure move changes the position but not
    // `rect`.
    StoreLocalPosition({GetAnchorPoint(parentArea) + anchoredPosition, GetLocalPosition().z});

    // For a parent 200 wide, anchors 0 and 1, size delta -20 and pivot 0.5, the width is 180 and
    // the corner lies at -90.
    const Vector2 size = parentArea.Size() * (anchorMax - anchorMin) + sizeDelta, corner = -size * pivot;
    const Rect placed{corner.x, corner.y, size.x, size.y};
    // The rectangles below depend on this one alone, so if it is unchanged the descent can end.
    if (placed == rect || !IsFinite(corner)) return;
    rect = placed;
    // Inactive rectangles are still updated, but not announced.
    if (GetGameObject().IsActiveInHierarchy()) resized.emplace_back(this);
    for (const auto& child : GetGameObject().GetChildren()) {
        if (RectTransform* below = Of(*child)) below->Place(rect, resized);
    }
}

void RectTransform::CollectStretched(Resized& found) {
    found.emplace_back(this);
    for (const auto& child : GetGameObject().GetChildren()) {
        RectTransform* below = Of(*child);
        // A child whose anchors coincide keeps its size whatever the parent does, so its whole
        // branch is left out.
        if (below && below->anchorMin != below->anchorMax) below->CollectStretched(found);
    }
}

void RectTransform::Announce(const Resized& resized) {
    for (const auto& changed : resized) {
        // A listener called earlier in this loop may have destroyed this one.
        if (!changed) continue;
        MarkLayoutDirty(*changed);
        changed->GetGameObject().Notify<RectSizeListener>([](RectSizeListener& listener) {
            // The cast throws if the listener is not a Component, so every implementer must also
            // be one.
            if (dynamic_cast<Component&>(listener).IsCreated()) listener.OnRectSizeChanged();
        });
    }
}

}  // namespace veltrane::inline Engine

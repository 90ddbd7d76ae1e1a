/*
 * Applies the rectangle of one element as the clipping rectangle of a list of canvas renderers.
 * OnCreate gathers the list once; after that, enabling the component, setting a target or a
 * movement seen late in the frame runs SetTargetClippingRect, which converts the rectangle and
 * hands it to the renderers that still exist. Disabling takes the clipping off again.
 */
#include "ui/graphics/clip_rect_to_target.h"

#include "engine/canvas/canvas.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

bool HasRootCanvas(const Transform& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

// Turns and scales on the way up are not taken into account.
Rect InRootCanvas(const RectTransform& element) {
    Rect rect = element.GetRect();
    // The walk stops before it adds the position of the root canvas's own object, so the result is
    // relative to that canvas. A rectangle from x -50 on an element at 20, in a parent at 100,
    // starts at 70.
    for (const Transform* step = &element; step && !HasRootCanvas(*step); step = step->GetParent()) {
        rect.x += step->GetLocalPosition().x;
        rect.y += step->GetLocalPosition().y;
    }
    return rect;
}

}  // namespace

void ClipRectToTarget::Describe(Class<ClipRectToTarget>& type) {
    using T = ClipRectToTarget;
    type.Base<Component>();
    type.Field<&T::target>("target", Authored);
    type.Property<&T::GetTarget, &T::SetTarget>("Target");
}

void ClipRectToTarget::SetTarget(RectTransform* value) {
    target = value;
    // A disabled component only stores the target; OnEnable applies it later.
    if (IsActiveAndEnabled()) SetTargetClippingRect();
}

void ClipRectToTarget::SetTargetClippingRect() {
    if (!target) return StopClipping();
    lastPos = target->GetPosition();
    const Rect rect = InRootCanvas(*target);
    for (const auto& renderer : canvasRenderers) {
        if (renderer) renderer->EnableRectClipping(rect);
    }
}

void ClipRectToTarget::OnCreate() {
    std::vector<CanvasRenderer*> found;
    GetGameObject().GetComponentsInChildren(found, Inactive::Include);
    canvasRenderers.assign(found.begin(), found.end());
}

void ClipRectToTarget::OnLateFrame() {
    if (target && !Approximately(Vector2(target->GetPosition()), lastPos)) SetTargetClippingRect();
}

void ClipRectToTarget::StopClipping() {
    for (const auto& renderer : canvasRenderers) {
        if (renderer) renderer->DisableRectClipping();
    }
}

}  // namespace veltrane

/*
 * Moves an item back from its resting place and hides it, then lets OnFrame bring it home once the
 * delay is over. The press feedback steps after the glide and starts from `curPos`, so when both
 * run in one frame its position includes the glide's.
 */
#include "fx/effects/item_appear_effect.h"

#include "reflect/class.h"

namespace veltrane {

void ItemAppearEffect::Describe(Class<ItemAppearEffect>& type) {
    type.Base<Component>();
    type.Method<&ItemAppearEffect::Set>("Set", {"delayTime", "axis", "elasticity", "offset", "offsetdir"});
    type.Method<&ItemAppearEffect::Stop>("Stop");
}

void ItemAppearEffect::Set(float delay, int32_t glideAxis, float smoothTime, float distance,
                           Vector2 direction) {
    // The axis indexes the vectors below, so no other value may get through.
    if (glideAxis != 0 && glideAxis != 1) throw Error("an item glides along axis 0 or 1");
    // A NaN would make the distance left NaN too, and the glide would never end.
    if (!IsFinite(Vector2(delay, smoothTime)) || !IsFinite(direction * distance))
        throw Error("the numbers of a glide must be finite");
    rect = RectTransform::Of(*this);
    if (!rect) throw Error(GetName() + " has no RectTransform to glide");

    glideTime = Time::GetPreciseRealtime() + delay;
    axis = glideAxis;
    elasticity = smoothTime;
    offset = distance;
    stop = false;
    size = rect->GetSizeDelta();
    curPos = toPos = rect->GetAnchoredPosition();
    // With a direction of (0, -1) and a distance of 30 on axis 1, the item starts at y + 30.
    curPos[axis] -= direction[axis] * offset;
    rect->SetAnchoredPosition(curPos);
    // Far enough from 0 that ApplyAlpha can't skip the call below as too small a change.
    lastAlpha = -1;
    ApplyAlpha(0);
    itemScale.emplace(*rect);
}

void ItemAppearEffect::Stop() {
    stop = true;
    ApplyAlpha(1);
}

void ItemAppearEffect::OnPointerDown(PointerEventData&) {
    if (itemScale) itemScale->Press();
}

void ItemAppearEffect::OnPointerUp(PointerEventData&) {
    if (itemScale) itemScale->Release();
}

void ItemAppearEffect::OnFrame() {
    if (!stop && Time::GetPreciseRealtime() >= glideTime) Glide();
    if (itemScale) itemScale->Step(curPos, size);
}

void ItemAppearEffect::Glide() {
    curPos[axis] = SmoothDamp(curPos[axis], toPos[axis], curSpeed, elasticity, Time::GetDeltaTime());
    const float left = std::abs(toPos[axis] - curPos[axis]);
    // Damping slows down as it nears the target, so the last unit is jumped.
    if (left < 1) {
        curPos = toPos;
        curSpeed = 0;
        stop = true;
    }
    rect->SetAnchoredPosition(curPos);
    // With an offset of 30 and 12 left, alpha is 0.6. An offset of 0 must not reach the division.
    ApplyAlpha(stop || offset == 0 ? 1 : 1 - left / offset);
}

void ItemAppearEffect::ApplyAlpha(float alpha) {
    if (std::abs(alpha - lastAlpha) < 0.003f) return;
    lastAlpha = alpha;
    GetGameObject().GetComponentsInChildren(renderers);
    for (CanvasRenderer* renderer : renderers) renderer->SetAlpha(alpha);
    renderers.clear();
}

}  // namespace veltrane

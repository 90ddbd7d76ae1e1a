/*
 * Combines the groups on an object and its ancestors by recursing to the top first, then folding
 * in each enabled group on the way back down.
 */
#include "engine/canvas/canvas_group.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void CanvasGroup::Describe(Class<CanvasGroup>& type) {
    type.Base<Component>();
    type.Field<&CanvasGroup::alpha>("alpha", Authored | Scripted);
    type.Field<&CanvasGroup::interactable>("interactable", Authored | Scripted);
    type.Field<&CanvasGroup::blocksRaycasts>("blocksRaycasts", Authored | Scripted);
    type.Field<&CanvasGroup::ignoreParentGroups>("ignoreParentGroups", Authored | Scripted);
}

CanvasGroup::Effect CanvasGroup::GetEffectOn(const GameObject* object) {
    if (!object) return {};
    const Effect outer = GetEffectOn(object->GetParent());
    const CanvasGroup* group = object->GetComponent<CanvasGroup>();
    return group && group->IsEnabled() ? group->Within(outer) : outer;
}

CanvasGroup::Effect CanvasGroup::Within(Effect outer) const {
    // Drops only what lies above; this group's own values still count. An outer alpha of 0.5 and
    // an own one of 0.5 give 0.25, or 0.5 with the parents ignored.
    if (ignoreParentGroups) outer = {};
    return {outer.alpha * Clamp01(alpha), outer.interactable && interactable,
            outer.blocksRaycasts && blocksRaycasts};
}

}  // namespace veltrane::inline Engine

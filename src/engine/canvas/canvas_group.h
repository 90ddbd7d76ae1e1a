#pragma once

#include "engine/canvas/canvas_part.h"

namespace veltrane::inline Engine {

// Fades, locks or lets the pointer through everything on and below its object. Nested groups combine.
class CanvasGroup final : public CanvasPart {
public:
    static void Describe(Class<CanvasGroup>& type);

    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    // Of all the enabled groups on and above an object.
    static Effect GetEffectOn(const GameObject* object);
    // This group's effect inside that of the groups above it.
    Effect Within(Effect outer) const;

    // Drawn as if clamped to 0..1.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace veltrane::inline Engine

/*
 * Sets up effects from OnCreate: copying objects under parents, giving a particle system a custom
 * space, or passing a sprite's place to its shader. The first can set off itself, as a copy may
 * hold further binders, so binders share static state to limit the depth.
 */
#include "fx/effects/creation_effects.h"

#include "base/scoped_value.h"
#include "engine/world/particles/particle_system.h"
#include "engine/world/renderers/sprite_renderer.h"
#include "reflect/class.h"

namespace veltrane {

void EffectBinder::Describe(Class<EffectBinder>& type) {
    type.Base<Component>();
    type.Field<&EffectBinder::effectT>("effectT", Authored | Scripted);
    type.Field<&EffectBinder::effects>("effects", Authored | Scripted);
}

void EffectBinder::OnCreate() {
    // An effect that binds itself, directly or through others, would be copied without end. All binders
    // under way then give up, since each further copy would bring those made so far along.
    constexpr int deepestNesting = 8;
    // Counts the binders whose OnCreate is on the call stack, which works because creating a copy
    // runs the binders inside it.
    static int nesting = 0;
    static bool givingUp = false;
    // Only an outermost binder clears the flag, so giving up lasts until the whole chain has
    // unwound.
    if (nesting == 0) givingUp = false;
    // Depths 0 to 7 make copies. The first binder to reach depth 8 throws, and later ones there
    // find the flag set and quietly do nothing.
    if (nesting == deepestNesting && !std::exchange(givingUp, true))
        throw Error("the effects of " + GetName() + " are nested too deeply");

    const ScopedValue deeper(nesting, nesting + 1);
    for (size_t index = 0; !givingUp && index < std::min(effectT.size(), effects.size()); ++index) {
        if (!effects[index] || !effectT[index]) continue;
        Guarded([&] { GameObject::Instantiate(*effects[index], effectT[index].Get()); }, this);
    }
}

void LumParticleCustomRelative::Describe(Class<LumParticleCustomRelative>& type) {
    type.Base<Component>();
    type.Field<&customRelative>("customRelative");
}

void LumParticleCustomRelative::OnCreate() {
    ParticleSystem& system = GetGameObject().GetOrAddComponent<ParticleSystem>();
    if (!customRelative) return;
    system.simulationSpace = ParticleSimulationSpace::Custom;
    system.customSimulationSpace = customRelative;
}

void LumSpriteMaterial::Describe(Class<LumSpriteMaterial>& type) { type.Base<Component>(); }

void LumSpriteMaterial::OnCreate() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    const Rect part = renderer->sprite->GetUvRect();
    // A sprite filling the right half of its texture gives 0.5, 0, 0.5, 1.
    renderer->EditPropertyBlock()->SetVector(Shader::PropertyToID("_SpriteData"), {part.Min(), part.Size()});
}

}  // namespace veltrane

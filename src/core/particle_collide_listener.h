#pragma once

#include "base/callback.h"
#include "engine/scene/game_object.h"
#include "engine/world/particles/particle_collision_handler.h"

namespace veltrane {

// Tells a script of each collision of a particle of the system on the same object.
class ParticleCollideListener : public Component, public ParticleCollisionHandler {
public:
    static void Describe(Class<ParticleCollideListener>& type);

    Action onCollide;

private:
    void OnParticleCollision(GameObject&) override { onCollide(); }
};

}  // namespace veltrane

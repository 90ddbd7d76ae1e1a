#pragma once

namespace veltrane::inline Engine {

class GameObject;

// For a component that wants to hear of the collisions of the particle system on its own object.
class ParticleCollisionHandler {
public:
    // Once for each particle that strikes a collider of `other`, after the frame's simulation.
    virtual void OnParticleCollision(GameObject& other) = 0;

protected:
    ~ParticleCollisionHandler() = default;
};

}  // namespace veltrane::inline Engine

#pragma once

#include <span>
#include <vector>

#include "engine/scene/animation_curve.h"
#include "engine/scene/color_gradient.h"
#include "engine/scene/game_object.h"
#include "engine/world/particles/particle.h"
#include "engine/world/particles/particle_settings.h"

namespace veltrane::inline Engine {

// What the particles move with once they are emitted: their own object, nothing, or another transform.
enum class ParticleSimulationSpace { Local, World, Custom };
void Describe(Enum<ParticleSimulationSpace>& type);

// Emits and moves particles on the game clock, after the frame's other movement. The object's
// ParticleSystemRenderer draws them, and is added when there is none. Disabling clears the particles.
class ParticleSystem final : public Component {
public:
    static void Describe(Class<ParticleSystem>& type);

    // Goes on after a pause; after a stop it begins a new cycle.
    void Play();
    void Pause() { paused = true; }
    // Ends the emission. The particles live out their lives.
    void Stop() { emitting = paused = false; }
    void Clear() { particles.clear(); }
    // As far as `maxParticles` allows.
    void Emit(int32_t count);
    bool IsPlaying() const { return !paused && (emitting || !particles.empty()); }

    // Oldest first, to be read or changed in place. Valid until the system next emits or moves.
    std::span<Particle> GetParticles() { return particles; }
    std::span<const Particle> GetParticles() const { return particles; }
    int32_t GetParticleCount() const { return static_cast<int32_t>(particles.size()); }
    // From the simulation space. A custom space without a transform is the world.
    Matrix4 GetSimulationToWorld() const;

    float GetSizeOf(const Particle& particle) const;
    Color GetColorOf(const Particle& particle) const;

    float duration = 5;  // seconds per cycle
    bool loop = true;
    bool playOnEnable = true;
    float rateOverTime = 10;  // particles a second
    std::vector<ParticleBurst> bursts;
    int32_t maxParticles = 1000;
    ParticleShape shape;
    ParticleRange startLifetime{5, 5};
    ParticleRange startSpeed{5, 5};
    ParticleRange startSize{1, 1};
    Color startColor = Color::White();
    float gravityModifier = 0;  // 1 is the earth's pull
    // Factors, read at a particle's age.
    ColorGradient colorOverLifetime;
    AnimationCurve sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 1);
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Handle<Transform> customSimulationSpace;
    ParticleCollision collision;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    // Null for the world.
    const Transform* GetSpace() const;
    Vector3 ToSimulationPoint(Vector3 world) const;
    Vector3 ToSimulationVector(Vector3 world) const;
    void AdvanceEmission(float deltaTime);
    void Move(float deltaTime);
    // Tells whether the step ends on a collider, from which the particle then rebounds.
    bool Collide(Particle& particle, float deltaTime);

    std::vector<Particle> particles;
    std::vector<Handle<GameObject>> struck;  // during this frame
    float cycleTime = 0;
    float owedParticles = 0;  // below 1
    bool emitting = false;
    bool paused = false;
};

}  // namespace veltrane::inline Engine

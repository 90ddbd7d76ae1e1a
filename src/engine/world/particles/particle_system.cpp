/*
 * Emits, moves and collides the particles of one system, which are stored in its simulation space.
 * OnLateFrame first moves the living particles, then emits new ones, and last tells the handlers
 * what was struck. Play, Pause and Stop set the flags that steer this, while Emit adds particles
 * at once, whatever the flags say. Collisions are worked out in the world and converted back, with
 * GetSpace deciding what each conversion is relative to.
 */
#include "engine/world/particles/particle_system.h"

#include "engine/world/particles/particle_collision_handler.h"
#include "engine/world/particles/particle_system_renderer.h"
#include "engine/world/physics/physics.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr Vector3 gravity{0, -9.81f, 0};
// Holds whatever `maxParticles` says, so that a slip in a template cannot use up the memory.
constexpr int32_t mostParticles = 100'000;
// A particle rebounds from this far above a surface, lest rounding put it inside.
constexpr float skin = 0.001f;

struct Impact {
    GameObject& object;
    SurfaceHit surface;
};

// The 3D hit is found first and its distance limits the 2D search, so a 2D hit that comes back is
// the nearer one. With a wall at 3 on a path of 5, flat colliders are sought only up to 3.
std::optional<Impact> FirstImpact(const Ray& path, float length) {
    const std::optional<RaycastHit> solid = Physics::Raycast(path, length);
    if (const auto flat = Physics2D::GetRayIntersection(path, solid ? solid->distance : length)) {
        return Impact{flat->collider->GetGameObject(),
                      {flat->distance, {0, 0, path.direction.z > 0 ? -1 : 1}}};
    }
    if (!solid) return std::nullopt;
    return Impact{solid->collider->GetGameObject(), {solid->distance, solid->normal}};
}

}  // namespace

void Describe(Enum<ParticleSimulationSpace>& type) { type.Names({"Local", "World", "Custom"}); }

void ParticleSystem::Describe(Class<ParticleSystem>& type) {
    using T = ParticleSystem;
    type.Base<Component>();
    type.Field<&T::duration>("duration", Authored | Scripted);
    type.Field<&T::loop>("loop", Authored | Scripted);
    type.Field<&T::playOnEnable>("playOnEnable", Authored | Scripted);
    type.Field<&T::rateOverTime>("rateOverTime", Authored | Scripted);
    type.Field<&T::bursts>("bursts", Authored);
    type.Field<&T::maxParticles>("maxParticles", Authored | Scripted);
    type.Field<&T::shape>("shape", Authored);
    type.Field<&T::startLifetime>("startLifetime", Authored | Scripted);
    type.Field<&T::startSpeed>("startSpeed", Authored | Scripted);
    type.Field<&T::startSize>("startSize", Authored | Scripted);
    type.Field<&T::startColor>("startColor", Authored | Scripted);
    type.Field<&T::gravityModifier>("gravityModifier", Authored | Scripted);
    type.Field<&T::colorOverLifetime>("colorOverLifetime", Authored | Scripted);
    type.Field<&T::sizeOverLifetime>("sizeOverLifetime", Authored | Scripted);
    type.Field<&T::simulationSpace>("simulationSpace", Authored | Scripted);
    type.Field<&T::customSimulationSpace>("customSimulationSpace", Authored | Scripted);
    type.Field<&T::collision>("collision", Authored);
    type.Property<&T::IsPlaying>("isPlaying");
    type.Property<&T::GetParticleCount>("particleCount");
    type.Method<&T::Play>("Play");
    type.Method<&T::Pause>("Pause");
    type.Method<&T::Stop>("Stop");
    type.Method<&T::Clear>("Clear");
    type.Method<&T::Emit>("Emit", {"count"});
}

void ParticleSystem::OnCreate() { GetGameObject().GetOrAddComponent<ParticleSystemRenderer>(); }

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // The exchange clears the pause in either case. A paused system that still emits or has living
    // particles then just goes on; an idle one falls through and starts anew.
    if (std::exchange(paused, false) && IsPlaying()) return;
    // A system that is already emitting keeps its place in the cycle.
    if (!std::exchange(emitting, true)) cycleTime = owedParticles = 0;
}

void ParticleSystem::Emit(int32_t count) {
    const Transform& emitter = GetTransform();
    // The shape's ray is already in the emitter's space, so when that is also the simulation space
    // no conversion is needed.
    const bool isLocal = GetSpace() == &emitter;
    // The limit is tested before each particle, so a burst that does not fit is cut short, and a
    // count of zero or less adds nothing.
    for (; count > 0 && GetParticleCount() < std::min(maxParticles, mostParticles); --count) {
        const Ray start = shape.Draw();
        Vector3 position = start.origin, velocity = start.direction * startSpeed.Draw();
        if (!isLocal) {
            position = ToSimulationPoint(emitter.TransformPoint(position));
            // The 0 leaves out the emitter's position, but its rotation and scale still affect the
            // velocity.
            velocity = ToSimulationVector(emitter.GetLocalToWorld() * Vector4(velocity, 0));
        }
        // Drawn once and stored twice, so that the age starts at 0.
        const float lifetime = startLifetime.Draw();
        particles.push_back({position, velocity, lifetime, lifetime, startSize.Draw(), startColor});
    }
}

float ParticleSystem::GetSizeOf(const Particle& particle) const {
    return particle.startSize * sizeOverLifetime.Evaluate(particle.GetAge());
}

Color ParticleSystem::GetColorOf(const Particle& particle) const {
    return particle.startColor * colorOverLifetime.Evaluate(particle.GetAge());
}

const Transform* ParticleSystem::GetSpace() const {
    if (simulationSpace == ParticleSimulationSpace::Local) return &GetTransform();
    return simulationSpace == ParticleSimulationSpace::Custom ? customSimulationSpace.Get() : nullptr;
}

Matrix4 ParticleSystem::GetSimulationToWorld() const {
    const Transform* space = GetSpace();
    return space ? space->GetLocalToWorld() : Matrix4(1);
}

Vector3 ParticleSystem::ToSimulationPoint(Vector3 world) const {
    const Transform* space = GetSpace();
    return space ? space->InverseTransformPoint(world) : world;
}

Vector3 ParticleSystem::ToSimulationVector(Vector3 world) const {
    const Transform* space = GetSpace();
    // The space's own position maps to its origin, so adding the vector to it first leaves only
    // the vector, turned and scaled.
    return space ? space->InverseTransformPoint(space->GetPosition() + world) : world;
}

void ParticleSystem::OnLateFrame() {
    const float deltaTime = Time::GetDeltaTime();
    if (paused || deltaTime <= 0) return;
    // Moving comes before emission, so that new particles are not moved in the frame that emits
    // them.
    Move(deltaTime);
    if (emitting) AdvanceEmission(deltaTime);

    // Only now, because a handler may change or destroy the system.
    for (const Handle<GameObject>& other : struck) {
        if (IsDestroyed()) break;
        GetGameObject().Notify<ParticleCollisionHandler>([&](ParticleCollisionHandler& handler) {
            // An earlier handler may have destroyed the struck object, which empties its handle.
            if (other) handler.OnParticleCollision(*other);
        });
    }
    struck.clear();
}

// Splits the frame at the ends of cycles. With a cycle of 5, a cycle time of 4.9 and a frame of
// 0.25, the first step is 0.1; a looping system spends the other 0.15 in the next cycle, and any
// other stops there.
void ParticleSystem::AdvanceEmission(float deltaTime) {
    // A shorter cycle would come round without bound within one frame.
    const float cycle = Clamp(duration, 0.01f, infinity);
    while (emitting && deltaTime > 0) {
        // `duration` can be shortened below the current cycle time. The step is then 0 and the
        // cycle ends at once.
        const float left = std::max(cycle - cycleTime, 0.0f), step = std::min(deltaTime, left);
        for (const ParticleBurst& burst : bursts) {
            // The start is included and the end is not, so a burst on the border of two steps
            // fires once. One timed at or after the cycle's end does not fire.
            if (burst.time >= cycleTime && burst.time < cycleTime + step) Emit(burst.count);
        }
        // At 10 a second and steps of 0.016, each step owes 0.16. The seventh brings the sum to
        // 1.12, which emits one particle and carries 0.12 over. The clamp keeps negative rates out
        // and the conversion to a whole number in range.
        owedParticles += Clamp(rateOverTime * step, 0, mostParticles);
        Emit(FloorToInt(owedParticles));
        // The whole part goes even if Emit was stopped by the limit, so refused particles do not
        // pile up.
        owedParticles -= std::floor(owedParticles);

        deltaTime -= step;
        cycleTime = step < left ? cycleTime + step : 0;
        emitting = step < left || loop;
    }
}

void ParticleSystem::Move(float deltaTime) {
    // Gravity is a world vector, so it is converted once for all particles and still pulls down in
    // a turned space.
    const Vector3 fall = ToSimulationVector(gravity * gravityModifier) * deltaTime;
    for (Particle& particle : particles) {
        particle.remainingLifetime -= deltaTime;
        particle.velocity += fall;
        // On a hit, Collide has already placed the particle, and the rest of its step is dropped.
        if (!collision.enabled || !Collide(particle, deltaTime))
            particle.position += particle.velocity * deltaTime;
    }
    // Erasing keeps the order, on which GetParticles relies for oldest first. The negated test
    // also removes a NaN lifetime.
    std::erase_if(particles, [](const Particle& particle) {
        return !(particle.remainingLifetime > 0) || !IsFinite(particle.position);
    });
}

bool ParticleSystem::Collide(Particle& particle, float deltaTime) {
    const Matrix4 toWorld = GetSimulationToWorld();
    const Vector3 velocity = toWorld * Vector4(particle.velocity, 0);
    const Ray path{toWorld * Vector4(particle.position, 1), Normalized(velocity)};
    // Measured on the world velocity, because the physics distances are in the world and the
    // simulation space may be scaled.
    const std::optional<Impact> impact = FirstImpact(path, glm::length(velocity) * deltaTime);
    if (!impact) return false;

    const Vector3 normal = impact->surface.normal;
    particle.position = ToSimulationPoint(path.GetPoint(impact->surface.distance) + normal * skin);
    // The dot product is negative when the particle flies into the surface. For velocity (3, -4,
    // 0) and normal (0, 1, 0), a bounce of 1 gives (3, 4, 0), 0.5 gives (3, 2, 0), and 0 leaves
    // only the slide (3, 0, 0).
    particle.velocity =
        ToSimulationVector(velocity - normal * (glm::dot(velocity, normal) * (1 + collision.bounce)));
    // With a start lifetime of 5 and a loss of 0.2, each strike costs 1 second. If that uses up
    // the life, Move removes the particle in the same pass, yet the strike is still reported.
    particle.remainingLifetime -= particle.startLifetime * collision.lifetimeLoss;
    struck.emplace_back(impact->object);
    return true;
}

}  // namespace veltrane::inline Engine

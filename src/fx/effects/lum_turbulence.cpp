/*
 * Pushes particles about with a drifting noise field. Once the delay is over, each frame moves the
 * field, asks TakeStep whether to act and for how much time, and lets Stir push one half of the
 * particles. The halves take turns from step to step, which spreads the cost, and Stir doubles its
 * push to make up for it.
 */
#include "fx/effects/lum_turbulence.h"

#include "engine/world/quality_settings.h"
#include "fx/noise.h"
#include "reflect/class.h"

namespace veltrane {

void Describe(Enum<MoveMethodEnum>& type) { type.Names({"Position", "Velocity", "RelativePosition"}); }

void Describe(Enum<PerfomanceEnum>& type) { type.Names({"High", "Low"}); }

void LumTurbulence::Describe(Class<LumTurbulence>& type) {
    using T = LumTurbulence;
    type.Base<Component>();
    type.Field<&T::TurbulenceStrenght>("TurbulenceStrenght", Authored);
    type.Field<&T::TurbulenceByTime>("TurbulenceByTime", Authored);
    type.Field<&T::TimeDelay>("TimeDelay", Authored);
    type.Field<&T::TurbulenceStrengthByTime>("TurbulenceStrengthByTime", Authored);
    type.Field<&T::Frequency>("Frequency", Authored);
    type.Field<&T::OffsetSpeed>("OffsetSpeed", Authored);
    type.Field<&T::Amplitude>("Amplitude", Authored);
    type.Field<&T::GlobalForce>("GlobalForce", Authored);
    type.Field<&T::UseGlobalOffset>("UseGlobalOffset", Authored);
    type.Field<&T::MoveMethod>("MoveMethod", Authored);
    type.Field<&T::Perfomance>("Perfomance", Authored);
    type.Field<&T::ThreshholdSpeed>("ThreshholdSpeed", Authored);
    type.Field<&T::VelocityByDistance>("VelocityByDistance", Authored);
    type.Field<&T::AproximatedFlyDistance>("AproximatedFlyDistance", Authored);
}

void LumTurbulence::OnFrame() {
    const float deltaTime = Time::GetDeltaTime();
    currentDelay += deltaTime;
    if (TimeDelay > currentDelay || !particleSystem) return;
    // The global offset follows from game time alone, so components of equal speed share one field
    // position. The other builds up per component, from the end of the delay. Both move on even in
    // frames without a step.
    currentOffset = UseGlobalOffset ? OffsetSpeed * Time::GetTime() : currentOffset + OffsetSpeed * deltaTime;

    const std::optional<float> step = TakeStep(deltaTime);
    if (!step) return;
    // Of an odd number, the middle particle is in both halves.
    const std::span<Particle> particles = particleSystem->GetParticles();
    // Five particles give 0 to 2 and then 2 to 4, four give two and two, and none gives an empty
    // half.
    const size_t half = (particles.size() + 1) / 2;
    for (Particle& particle : secondHalf ? particles.last(half) : particles.first(half))
        Stir(particle, *step);
    secondHalf = !secondHalf;
}

// Returns the time that a step covers, or nothing when this frame is to be skipped.
std::optional<float> LumTurbulence::TakeStep(float deltaTime) {
    const bool high = Perfomance == PerfomanceEnum::High;
    switch (QualitySettings::vSyncCount) {
        case 0:
            // Gathers frame time until a step is due: at 0.005 s a frame, High steps every third
            // frame with 0.015.
            timeSinceUpdate += deltaTime;
            if (timeSinceUpdate < (high ? 1 / 80.0f : 1 / 40.0f)) return std::nullopt;
            return std::exchange(timeSinceUpdate, 0.0f);
        case 1:
            // Low acts on alternate frames. High returns before `skipFrame` is touched.
            if (high || std::exchange(skipFrame, !skipFrame)) return deltaTime;
            return std::nullopt;
        case 2: return deltaTime;
        default: return std::nullopt;
    }
}

void LumTurbulence::Stir(Particle& particle, float step) const {
    const float strength = TurbulenceByTime ? TurbulenceStrengthByTime.Evaluate(particle.GetAge()) : 1;
    // A threshold of about 0 turns this test off.
    if (ThreshholdSpeed > 0.0000001f && strength < ThreshholdSpeed) return;

    // The small term keeps a Frequency of 0 from dividing by zero. As the position is divided, a
    // larger Frequency stretches the pattern.
    const Vector3 noise = TurbulenceAt(particle.position / (Frequency + 0.0000001f) - currentOffset);
    const Vector3 push = noise * Amplitude * (2 * step * strength * TurbulenceStrenght);
    float byDistance = 1;
    if (AproximatedFlyDistance > 0) {
        const float flown = glm::distance(particle.position, GetTransform().GetPosition());
        // At 5 units from this object, with a fly distance of 10, the curve is read at 0.5.
        // Anything past 10 reads it at 1.
        byDistance = VelocityByDistance.Evaluate(Clamp01(flown / AproximatedFlyDistance));
    }

    switch (MoveMethod) {
        case MoveMethodEnum::Position: particle.position += push * byDistance; break;
        case MoveMethodEnum::Velocity: particle.velocity += push * byDistance; break;
        case MoveMethodEnum::RelativePosition:
            // Uses the speed from before the next statement changes it, so a particle at rest
            // isn't displaced in this step.
            particle.position += push * glm::length(particle.velocity);
            particle.velocity =
                particle.velocity * 0.85f + (Normalized(push) * 0.15f + GlobalForce) * byDistance;
            break;
    }
}

}  // namespace veltrane

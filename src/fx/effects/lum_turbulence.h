#pragma once

#include "engine/scene/animation_curve.h"
#include "engine/world/particles/particle_system.h"

namespace veltrane {

// What the turbulence changes. RelativePosition moves a particle by its speed and bends its course.
enum class MoveMethodEnum { Position, Velocity, RelativePosition };
void Describe(Enum<MoveMethodEnum>& type);

// At most 80 or 40 updates a second; with vertical sync, every frame or every other one.
enum class PerfomanceEnum { High, Low };
void Describe(Enum<PerfomanceEnum>& type);

// Stirs the particles of its object with drifting noise, half of them per update at twice the strength.
// Templates rely on the spelling of the settings.
class LumTurbulence final : public Component {
public:
    static void Describe(Class<LumTurbulence>& type);

    float TurbulenceStrenght = 1;
    bool TurbulenceByTime = false;
    float TimeDelay = 0;                                        // seconds after each enable
    AnimationCurve TurbulenceStrengthByTime{{Keyframe{1, 1}}};  // from a particle's birth to its death
    Vector3 Frequency{1};                                       // the size of the noise's pattern
    Vector3 OffsetSpeed{0.5f};
    Vector3 Amplitude{5};
    Vector3 GlobalForce;          // only for RelativePosition
    bool UseGlobalOffset = true;  // all instances then drift in step
    MoveMethodEnum MoveMethod = MoveMethodEnum::Position;
    PerfomanceEnum Perfomance = PerfomanceEnum::High;
    float ThreshholdSpeed = 0;  // particles whose strength by time is below it are left alone
    // Scales the effect by the distance from the object, where `AproximatedFlyDistance` is 1.
    AnimationCurve VelocityByDistance = AnimationCurve::EaseInOut(0, 1, 1, 1);
    float AproximatedFlyDistance = -1;

private:
    void OnCreate() override { particleSystem = GetGameObject().GetOrAddComponent<ParticleSystem>(); }
    void OnEnable() override { currentDelay = 0; }
    void OnFrame() override;

    // The seconds that this frame's update stands for, or none when the frame has no update.
    std::optional<float> TakeStep(float deltaTime);
    void Stir(Particle& particle, float step) const;

    Handle<ParticleSystem> particleSystem;
    Vector3 currentOffset;
    float currentDelay = 0;
    float timeSinceUpdate = 0;
    bool skipFrame = false;
    bool secondHalf = false;
};

}  // namespace veltrane

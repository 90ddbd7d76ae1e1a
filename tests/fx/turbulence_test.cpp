/*
 * Places resting particles at one known point, runs a few frames of LumTurbulence and compares
 * their positions or velocities with the noise at that point. SpawnStirred builds the system from
 * a fragment of settings and returns a view of its particles, in which later frames show. Since
 * neither the field nor the emitter adds movement of its own, a difference from start comes from
 * the component.
 */
#include "engine/world/quality_settings.h"
#include "fx/effects/lum_turbulence.h"
#include "fx/noise.h"
#include "support/frames.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

constexpr Vector3 start{0.3f, 0.45f, 0.7f};

// Five resting particles in one place, in a field that does not drift.
std::span<Particle> SpawnStirred(const std::string& settings) {
    auto& system =
        SpawnAs<ParticleSystem>(R"({"type": "ParticleSystem", "rateOverTime": 0, "startSpeed": [0, 0]},
        {"type": "LumTurbulence", "OffsetSpeed": [0, 0, 0], )" +
                                settings + "}");
    // The rate is 0, so these five stay the only particles and keep their indices.
    system.Emit(5);
    for (Particle& particle : system.GetParticles()) particle.position = start;
    return system.GetParticles();
}

TEST(LumTurbulence, StirsTheHalvesInTurnAtTwiceTheStrength) {
    const auto particles = SpawnStirred(R"("TurbulenceStrenght": 3)");
    RunFrames(1, 0.1);
    // Half of the particles are pushed in a frame, and the factor 2 makes up for the frame that
    // they sit out.
    const Vector3 moved = start + TurbulenceAt(start) * (0.1f * 5 * 2 * 3);
    ASSERT_FALSE(Near(moved, start, 0.1f));
    EXPECT_TRUE(Near(particles[2].position, moved));
    EXPECT_EQ(particles[3].position, start);

    RunFrames(1, 0.1);
    // The first half was 0 to 2 and the second is 2 to 4. The middle particle of an odd count
    // belongs to both, so it has moved twice while 1 has rested.
    EXPECT_TRUE(Near(particles[1].position, moved));
    EXPECT_FALSE(Near(particles[2].position, moved));
    EXPECT_TRUE(Near(particles[4].position, moved));
}

TEST(LumTurbulence, UpdatesAsOftenAsItsPresetAndVerticalSyncAllow) {
    // How many frames' time the first particle's first push stands for, after two frames.
    const std::tuple<const char*, int, double, float> cases[] = {
        {R"("Perfomance": "High")", 0, 1 / 120.0, 2},
        {R"("Perfomance": "High")", 0, 1 / 60.0, 1},
        {R"("Perfomance": "Low")", 0, 1 / 60.0, 2},
        {R"("Perfomance": "Low")", 0, 1 / 120.0, 0},
        {R"("Perfomance": "Low")", 1, 1 / 120.0, 1},
        {R"("Perfomance": "Low")", 2, 1 / 120.0, 1},
        {R"("Perfomance": "High")", 3, 1 / 60.0, 0},
        {R"("TimeDelay": 1)", 0, 1 / 60.0, 0},
        {R"("Frequency": [0, 0, 0], "TurbulenceStrenght": 0)", 0, 1 / 60.0, 0},
    };
    // High waits for 1/60 s and Low for 1/30 s when sync is off. At 1/120 s a frame, High
    // therefore pushes after two frames with the time of both, and Low has not pushed yet. With a
    // sync of 1 or 2, Low pushes with the time of one frame. The last case has to give no
    // movement, and no invalid numbers either.
    for (const auto& [settings, vSyncCount, seconds, frames] : cases) {
        QualitySettings::vSyncCount = vSyncCount;
        const auto particles = SpawnStirred(settings);
        RunFrames(2, seconds);
        // The pushes are small at these frame lengths, so the tolerance is tight enough to tell
        // them from none.
        EXPECT_TRUE(Near(particles[0].position,
                         start + TurbulenceAt(start) * static_cast<float>(10 * seconds * frames), 1e-5f))
            << settings << " with sync " << vSyncCount;
    }
}

TEST(LumTurbulence, ChangesVelocitiesByItsMethodAgeAndDistance) {
    const Vector3 push = TurbulenceAt(start);
    const std::pair<const char*, Vector3> cases[] = {
        {R"("MoveMethod": "Velocity")", push},
        {R"("MoveMethod": "Velocity", "AproximatedFlyDistance": 0.1, "VelocityByDistance": [[0, 1], [1, 0.5]])",
         push / 2.0f},
        {R"("MoveMethod": "Velocity", "TurbulenceByTime": true, "TurbulenceStrengthByTime": [[0, 0.4], [1, 1]])",
         push * 0.4f},
        {R"("MoveMethod": "Velocity", "TurbulenceByTime": true, "TurbulenceStrengthByTime": [[0, 0.4]], "ThreshholdSpeed": 0.5)",
         {}},
        {R"("MoveMethod": "RelativePosition", "GlobalForce": [0, 2, 0])",
         Normalized(push) * 0.15f + Vector3(0, 2, 0)},
    };
    // Start lies about 0.88 from the emitter, past the fly distance of 0.1, so the curve's last
    // value halves the push. A young particle is near the 0.4 at the beginning of the time curve,
    // and a ThreshholdSpeed of 0.5 leaves that weak push without effect. RelativePosition keeps
    // just the direction of the noise, with a length of 0.15.
    for (const auto& [settings, velocity] : cases) {
        const auto particles = SpawnStirred(settings);
        RunFrames(1, 0.1);
        EXPECT_TRUE(Near(particles[0].velocity, velocity)) << settings;
    }
}

}  // namespace
}  // namespace veltrane::test

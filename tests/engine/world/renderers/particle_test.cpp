/*
 * Spawns particle systems from JSON settings, steps them by known times and compares counts, drawn
 * corners and collisions with figures worked out by hand. A helper makes jets without spread, so a
 * particle's place follows from speed and time alone. Drawing is read back from the current draw
 * list, and hits come through a component on the system's own object.
 */
#include "engine/world/draw_list.h"
#include "engine/world/particles/particle_collision_handler.h"
#include "engine/world/particles/particle_system.h"
#include "support/frames.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

// All its particles start at the object and fly forward.
ParticleSystem& SpawnJet(const std::string& settings) {
    return SpawnAs<ParticleSystem>(R"({"type": "ParticleSystem", "shape": {"radius": 0, "angle": 0}, )" +
                                   settings + "}");
}

TEST(ParticleSystem, EmitsByRateAndBurstWithinItsCyclesAndLimit) {
    // Eight frames of 0.25 s make 2 s. With a lifetime of 0.5 s only the last 8 * 0.5 = 4 remain.
    // In the burst case cycles start at 0, 0.75 and 1.5: three bursts of 5, and two of 1 at 0.6
    // and 1.35, since the third would fall at 2.1.
    const std::pair<const char*, int> cases[] = {
        {R"("rateOverTime": 10)", 20},
        {R"("rateOverTime": 8, "duration": 1, "loop": false)", 8},
        {R"("rateOverTime": 8, "startLifetime": [0.5, 0.5])", 4},
        {R"("rateOverTime": 0, "duration": 0.75, "bursts": [[0, 5], [0.6, 1]])", 17},
        {R"("rateOverTime": 1e30, "duration": 0, "maxParticles": 50)", 50},
        {R"("playOnEnable": false)", 0},
    };
    for (const auto& [settings, count] : cases) {
        const ParticleSystem& system = SpawnJet(settings);
        RunFrames(8, 0.25);
        EXPECT_EQ(system.GetParticleCount(), count) << settings;
    }
}

TEST(ParticleSystem, PausesStopsAndStartsOverWhenEnabled) {
    ParticleSystem& system = SpawnJet(R"("rateOverTime": 0, "bursts": [[0, 2]], "startLifetime": [1, 1])");
    RunFrames();
    system.Pause();
    // This outlasts the lifetime of 1 s, so both particles survive only if their age stands still
    // too.
    RunFor(2);
    system.Play();
    RunFrames();
    EXPECT_EQ(system.GetParticleCount(), 2);

    system.SetEnabled(false);
    system.SetEnabled(true);
    EXPECT_EQ(system.GetParticleCount(), 0);
    RunFrames();
    // Stopping ends the emission, but the system counts as playing until its last particles are
    // gone.
    system.Stop();
    EXPECT_TRUE(system.IsPlaying());
    RunFor(6);
    EXPECT_FALSE(system.IsPlaying());
}

TEST(ParticleSystem, IsDrawnWhereItsSimulationSpaceHasMoved) {
    SpawnCamera();
    // The particle starts at (1, 0, 0) and flies 4 * 0.25 = 1 forward. Afterwards the system moves
    // 1 along x and the ship 1 up: a local particle follows the first, a custom one the second,
    // and a world one neither.
    const std::pair<std::string, Vector3> cases[] = {
        {"Local", {2, 0, 1}}, {"World", {1, 0, 1}}, {"Custom", {1, 1, 1}}};
    for (const auto& [space, expected] : cases) {
        ParticleSystem& system =
            SpawnJet(R"("rateOverTime": 0, "startSpeed": [4, 4], "simulationSpace": ")" + space + '"');
        system.customSimulationSpace = GameObject::Create("ship").GetTransform();
        system.customSimulationSpace->SetPosition({0, 7, 0});
        system.GetTransform().SetPosition({1, 0, 0});
        system.Emit(1);
        system.GetTransform().SetPosition({2, 0, 0});
        system.customSimulationSpace->SetPosition({0, 8, 0});
        RunFrames(1, 0.25);

        const auto corners = DrawList::Current().GetVertices();
        ASSERT_EQ(corners.size(), 4u) << space;
        // Corner 2 is the upper right of a quad of size 1.
        EXPECT_TRUE(Near(corners[2].position, expected + Vector3(0.5f, 0.5f, 0))) << space;
        // The next case expects four vertices in the list, so this system must be gone by then.
        system.GetGameObject().DestroyNow();
    }
}

struct CollisionWatcher final : Component, ParticleCollisionHandler {
    void OnParticleCollision(GameObject& other) override { onHit(other); }
    Callback<void(GameObject&)> onHit;
};

TEST(ParticleSystem, ReboundsFromCollidersAndReportsEachHit) {
    for (const std::string collider : {"BoxCollider", "CircleCollider2D"}) {
        GameObject& wall =
            Spawn(R"({"type": "Transform", "localPosition": [0, 0, 2]}, {"type": ")" + collider + "\"}");
        ParticleSystem& system =
            SpawnJet(R"("rateOverTime": 0, "collision": {"enabled": true, "bounce": 0.5})");
        auto& watcher = system.GetGameObject().AddComponent<CollisionWatcher>();
        int hits = 0;
        // Only hits that name this very wall are counted.
        watcher.onHit = [&](GameObject& other) { hits += &other == &wall; };
        system.Emit(3);
        RunFor(1);
        EXPECT_EQ(hits, 3) << collider;
        // The speed of 5 is halved by the bounce and turned back.
        EXPECT_TRUE(Near(system.GetParticles()[0].velocity, {0, 0, -2.5f})) << collider;

        // The handler destroys the wall and the system while hits are being reported. Exactly one
        // more may be counted, although three particles were emitted: the remaining ones must not
        // be reported on destroyed objects.
        watcher.onHit = [&](GameObject& other) {
            ++hits;
            other.DestroyNow();
            system.GetGameObject().DestroyNow();
        };
        system.Emit(3);
        RunFor(1);
        EXPECT_EQ(hits, 4) << collider;
    }
}

}  // namespace
}  // namespace veltrane::test

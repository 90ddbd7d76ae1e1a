/*
 * Turns the particles of the neighbouring system into camera-facing quads. ForEachParticle finds
 * the system and works out world centres and half sizes, and both the bounds and the drawing go
 * through it, so they agree on which particles count.
 */
#include "engine/world/particles/particle_system_renderer.h"

#include "engine/world/particles/particle_system.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void ParticleSystemRenderer::Describe(Class<ParticleSystemRenderer>& type) { type.Base<Renderer>(); }

template <class Visit>
void ParticleSystemRenderer::ForEachParticle(Visit visit) const {
    // Looked up on first use and again whenever the handle is empty.
    if (!system) system = GetComponent<ParticleSystem>();
    if (!system) return;
    const Matrix4 toWorld = system->GetSimulationToWorld();
    // A square has one size, so the x scale stands for all axes.
    const float scale = GetTransform().GetLossyScale().x;
    for (const Particle& particle : system->GetParticles()) {
        const Vector3 center = toWorld * Vector4(particle.position, 1);
        if (IsFinite(center)) visit(particle, center, std::abs(system->GetSizeOf(particle) * scale) / 2);
    }
}

std::optional<Bounds> ParticleSystemRenderer::GetContentBounds() const {
    Vector3 min(infinity), max(-infinity);
    ForEachParticle([&](const Particle&, Vector3 center, float halfSize) {
        // The bounds serve every camera, so they allow for a square turned any way: a half size of
        // 1 reaches 1.41 at its corners.
        const float toCorner = halfSize * std::numbers::sqrt2_v<float>;
        min = glm::min(min, center - toCorner);
        max = glm::max(max, center + toCorner);
    });
    // The corners are still inverted when no particle was visited.
    if (min.x > max.x) return std::nullopt;
    return Bounds::FromCorners(min, max);
}

void ParticleSystemRenderer::DrawContent(DrawList& list, const Camera& camera, DrawStyle style) {
    const Vector3 right = camera.GetTransform().GetRight(), up = camera.GetTransform().GetUp();
    ForEachParticle([&](const Particle& particle, Vector3 center, float halfSize) {
        // Quads are added oldest first, which puts the newest on top.
        quads.Add(center, right * halfSize, up * halfSize, Color32::From(system->GetColorOf(particle)));
    });
    quads.Flush(list, style);
}

}  // namespace veltrane::inline Engine

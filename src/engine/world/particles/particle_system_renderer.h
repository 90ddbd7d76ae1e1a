#pragma once

#include "engine/world/renderers/quad_batch.h"
#include "engine/world/renderers/renderer.h"

namespace veltrane::inline Engine {

class ParticleSystem;

// Draws the particles of the system beside it as squares that face the camera, the newest on top. They
// grow with the object's scale.
class ParticleSystemRenderer final : public Renderer {
public:
    static void Describe(Class<ParticleSystemRenderer>& type);

private:
    std::optional<Bounds> GetContentBounds() const override;
    void DrawContent(DrawList& list, const Camera& camera, DrawStyle style) override;

    // Calls `visit` with each particle and its centre and half size in the world.
    template <class Visit>
    void ForEachParticle(Visit visit) const;

    mutable Handle<ParticleSystem> system;
    QuadBatch quads;
};

}  // namespace veltrane::inline Engine

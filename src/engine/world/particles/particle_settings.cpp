/*
 * Registers the emission settings for reflection and picks random starts for new particles.
 * ParticleSystem::Emit calls ParticleShape::Draw for each particle, scales the ray's direction by
 * a start speed and, where needed, carries both out of the emitter's space.
 */
#include "engine/world/particles/particle_settings.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

Vector2 RandomOnCircle() {
    const float turn = RandomRange(0, 2 * pi);
    return {std::cos(turn), std::sin(turn)};
}

}  // namespace

void ParticleRange::Describe(Class<ParticleRange>& type) {
    type.Field<&ParticleRange::min>("min", Authored | Scripted);
    type.Field<&ParticleRange::max>("max", Authored | Scripted);
    type.Constructor<float, float>({"min", "max"});
}

void ParticleBurst::Describe(Class<ParticleBurst>& type) {
    type.Field<&ParticleBurst::time>("time", Authored);
    type.Field<&ParticleBurst::count>("count", Authored);
}

void Describe(Enum<ParticleShapeType>& type) { type.Names({"Cone", "Sphere", "Box"}); }

void ParticleShape::Describe(Class<ParticleShape>& type) {
    type.Field<&ParticleShape::shapeType>("shapeType", Authored);
    type.Field<&ParticleShape::radius>("radius", Authored);
    type.Field<&ParticleShape::angle>("angle", Authored);
    type.Field<&ParticleShape::size>("size", Authored);
}

Ray ParticleShape::Draw() const {
    if (shapeType == ParticleShapeType::Box) {
        // Only the origin is given, so the direction is the ray's default.
        return {size * Vector3(RandomRange(-0.5f, 0.5f), RandomRange(-0.5f, 0.5f), RandomRange(-0.5f, 0.5f))};
    }
    // The roots spread the particles evenly over the volume or the area.
    const Vector2 outward = RandomOnCircle();
    if (shapeType == ParticleShapeType::Sphere) {
        // Equal bands of height cover equal areas of a sphere, so a uniform height favours no
        // pole. A height of 0.6 leaves a ring of radius 0.8.
        const float height = RandomRange(-1, 1);
        const Vector3 direction(outward * std::sqrt(1 - height * height), height);
        // An eighth of the volume lies within half the radius, and a draw of 0.125 gives just that
        // half.
        return {direction * (radius * std::cbrt(RandomRange(0, 1))), direction};
    }
    // One draw sets both the place and the tilt, so particles fly straight at the centre and lean
    // furthest at the rim. A draw of 0.25 gives half the radius and, for an angle of 25, a tilt of
    // 12.5 degrees.
    const float offCentre = std::sqrt(RandomRange(0, 1)), tilt = glm::radians(angle) * offCentre;
    return {{outward * (radius * offCentre), 0}, {outward * std::sin(tilt), std::cos(tilt)}};
}

void ParticleCollision::Describe(Class<ParticleCollision>& type) {
    type.Field<&ParticleCollision::enabled>("enabled", Authored);
    type.Field<&ParticleCollision::bounce>("bounce", Authored);
    type.Field<&ParticleCollision::lifetimeLoss>("lifetimeLoss", Authored);
}

}  // namespace veltrane::inline Engine

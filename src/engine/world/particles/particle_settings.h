#pragma once

#include "base/geometry.h"
#include "base/random.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

// Each particle draws its own value from it.
struct ParticleRange {
    static void Describe(Class<ParticleRange>& type);

    float Draw() const { return RandomRange(min, max); }

    float min = 0;
    float max = 0;
};

// Particles emitted all at once, that many seconds into each cycle.
struct ParticleBurst {
    static void Describe(Class<ParticleBurst>& type);

    float time = 0;
    int32_t count = 0;
};

// A cone and a box emit along the object's forward axis, a sphere in all directions.
enum class ParticleShapeType { Cone, Sphere, Box };
void Describe(Enum<ParticleShapeType>& type);

struct ParticleShape {
    static void Describe(Class<ParticleShape>& type);

    // Where a new particle starts and which way it flies, in the emitter's own space.
    Ray Draw() const;

    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;  // of the sphere, or of the cone's base
    float angle = 25;  // between the cone's axis and its side
    Vector3 size{1};   // of the box
};

// Against the 2D and 3D colliders of the default layers.
struct ParticleCollision {
    static void Describe(Class<ParticleCollision>& type);

    bool enabled = false;
    float bounce = 1;        // the share of the speed into the surface that comes back
    float lifetimeLoss = 0;  // the share of its whole life that a particle loses
};

}  // namespace veltrane::inline Engine

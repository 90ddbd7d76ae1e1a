#include "core/particle_collide_listener.h"

#include "reflect/class.h"

namespace veltrane {

void ParticleCollideListener::Describe(Class<ParticleCollideListener>& type) {
    type.Base<Component>();
    type.Field<&ParticleCollideListener::onCollide>("onCollide");
}

}  // namespace veltrane

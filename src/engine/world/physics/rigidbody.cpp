/*
 * Makes the velocity of both body types and the joint's link to a Rigidbody known to reflection,
 * for authored data and scripts alike, each type on top of Component.
 */
#include "engine/world/physics/rigidbody.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Rigidbody::Describe(Class<Rigidbody>& type) {
    type.Base<Component>();
    type.Field<&Rigidbody::velocity>("velocity", Authored | Scripted);
}

void Rigidbody2D::Describe(Class<Rigidbody2D>& type) {
    type.Base<Component>();
    type.Field<&Rigidbody2D::velocity>("velocity", Authored | Scripted);
}

void HingeJoint::Describe(Class<HingeJoint>& type) {
    type.Base<Component>();
    type.Field<&HingeJoint::connectedBody>("connectedBody", Authored | Scripted);
}

}  // namespace veltrane::inline Engine

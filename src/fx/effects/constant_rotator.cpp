/*
 * Turns the object each frame by its speeds times the game's delta time, so the frame rate doesn't
 * matter: 180 degrees a second makes 3 degrees in 1/60 s.
 */
#include "fx/effects/constant_rotator.h"

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane {

void ConstantRotator::Describe(Class<ConstantRotator>& type) {
    type.Base<Component>();
    type.Field<&ConstantRotator::rotationSpeedX>("rotationSpeedX", Authored);
    type.Field<&ConstantRotator::rotationSpeedY>("rotationSpeedY", Authored);
    type.Field<&ConstantRotator::rotationSpeedZ>("rotationSpeedZ", Authored);
}

void ConstantRotator::OnFrame() { GetTransform().Rotate(rotationVector * Time::GetDeltaTime()); }

}  // namespace veltrane

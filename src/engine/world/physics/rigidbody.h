#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

// Bodies and joints hold state for the game to read and write. The engine does not simulate them.
namespace veltrane::inline Engine {

class Rigidbody final : public Component {
public:
    static void Describe(Class<Rigidbody>& type);

    Vector3 velocity;
};

class Rigidbody2D final : public Component {
public:
    static void Describe(Class<Rigidbody2D>& type);

    Vector2 velocity;
};

class HingeJoint final : public Component {
public:
    static void Describe(Class<HingeJoint>& type);

    Handle<Rigidbody> connectedBody;
};

}  // namespace veltrane::inline Engine

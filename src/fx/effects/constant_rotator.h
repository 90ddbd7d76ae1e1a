#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

namespace veltrane {

// Spins its object about the object's own axes.
class ConstantRotator final : public Component {
public:
    static void Describe(Class<ConstantRotator>& type);

    // Degrees a second, read once, on the first frame.
    float rotationSpeedX = 180;
    float rotationSpeedY = 0;
    float rotationSpeedZ = 0;

private:
    void OnFirstFrame() override { rotationVector = {rotationSpeedX, rotationSpeedY, rotationSpeedZ}; }
    void OnFrame() override;

    Vector3 rotationVector;
};

}  // namespace veltrane

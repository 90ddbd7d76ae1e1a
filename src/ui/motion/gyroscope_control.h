#pragma once

#include "engine/scene/game_object.h"

namespace veltrane {

// A parallax effect: turns or shifts its object as the device is tilted to the side.
class GyroscopeControl final : public Component {
public:
    static void Describe(Class<GyroscopeControl>& type);

    // The first instance to be enabled switches the sensor on for all of them, and for good.
    static bool IsGyroEnabled() { return gyroEnabled; }
    // These two count only at that moment.
    static inline bool forceDisable = false;
    static inline bool gyro60Fps = false;

    Vector3 debugGravityVector;  // has no effect
    // In degrees about the vertical axis, or without `useRotation` in units along x.
    float movementLimit = 30;
    float moveSpeed = 12;  // for each g of sideways gravity
    float smoothing = 10;  // per second
    bool useRotation = true;
    bool debug = false;  // shows the readings on the screen

private:
    void OnCreate() override { startLocalPosition = GetTransform().GetLocalPosition(); }
    void OnEnable() override;
    void OnFrame() override;
    void OnGui(const GuiEvent& event) override;

    static inline bool gyroEnabled = false;

    Vector3 startLocalPosition;
};

}  // namespace veltrane

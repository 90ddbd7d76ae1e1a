#pragma once

#include "engine/scene/game_object.h"
#include "engine/world/camera.h"

namespace veltrane {

// Keeps its object at a point of the world. With both cameras it stands where `selfCamera` shows it at the
// place at which `targetCamera` shows the point, as a UI marker over a world object does.
class TransformFollower final : public Component {
public:
    static void Describe(Class<TransformFollower>& type);

    // Places the object at once; it keeps its own coordinate on the axes named.
    void ForceUpdate(bool keepX, bool keepY, bool keepZ);
    void SimpleUpdate() { ForceUpdate(ignoreX, ignoreY, ignoreZ); }

    Handle<Transform> target;
    Vector3 targetPosition;  // followed while there is no target
    Handle<Camera> selfCamera;
    Handle<Camera> targetCamera;
    Vector3 offset;  // in the target's world
    bool ignoreX = false, ignoreY = false, ignoreZ = false;
    bool autoUpdate = true;

private:
    // After whatever moves the cameras late in the frame, or a marker would trail a scrolling view.
    int GetExecutionOrder() const override { return 100; }
    void OnLateFrame() override;
};

// A marker on a map whose centre is the hero.
class MinimapFollower final : public Component {
public:
    static void Describe(Class<MinimapFollower>& type);

    Handle<Transform> heroTrans;
    Handle<Transform> targetTrans;
    float remapScale = 1;  // map units for each world unit

private:
    void OnEnable() override { OnFrame(); }
    void OnFrame() override;
};

}  // namespace veltrane

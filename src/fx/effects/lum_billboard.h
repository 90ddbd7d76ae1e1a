#pragma once

#include "engine/world/renderers/renderer.h"

namespace veltrane {

// Turns its object the way of the camera that sees it.
class LumBillboard final : public Component, public VisibilityListener {
public:
    static void Describe(Class<LumBillboard>& type);

    Vector3 rotationOffset{-90, 0, 0};  // added to the Euler angles

private:
    void OnCreate() override;
    void OnBecameVisible() override { Follow(Camera::GetCurrent()); }
    void OnBecameInvisible() override;
    void OnFrame() override;

    void Follow(Camera* viewer);

    Handle<Camera> camera;
};

}  // namespace veltrane

#pragma once

#include "engine/scene/game_object.h"
#include "engine/world/camera.h"

namespace veltrane {

// Narrows the viewport of the camera on its object to the middle of a screen that is too wide.
class CameraRectControl final : public Component {
public:
    static void Describe(Class<CameraRectControl>& type);

    // As happens after every frame's updates. The camera is left alone until the result changes.
    void UpdateImmediate();

    float cutRatio = 0.5625f;  // the greatest width ÷ height

private:
    void OnCreate() override { _camera = GetComponent<Camera>(); }
    void OnLateFrame() override { UpdateImmediate(); }

    Handle<Camera> _camera;
    Rect cameraRect{0, 0, 1, 1};
};

}  // namespace veltrane

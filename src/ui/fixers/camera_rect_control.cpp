/*
 * Limits a camera's viewport to a greatest aspect by cutting equal parts from the left and right,
 * and remembers the last result.
 */
#include "ui/fixers/camera_rect_control.h"

#include <utility>

#include "reflect/class.h"
#include "ui/fixers/aspect.h"

namespace veltrane {

void CameraRectControl::Describe(Class<CameraRectControl>& type) {
    type.Base<Component>();
    type.Method<&CameraRectControl::UpdateImmediate>("UpdateImmediate");
    type.Field<&CameraRectControl::cutRatio>("cutRatio", Authored | Scripted);
}

void CameraRectControl::UpdateImmediate() {
    if (!_camera) return;
    // On a square screen a cutRatio of 0.5625 gives a width of 0.5625, starting at 0.21875. On a
    // screen narrower than the ratio the quotient exceeds 1 and is clamped to the full width.
    const float width = Clamp01(cutRatio / ScreenAspect());
    const Rect wanted{(1 - width) / 2, 0, width, 1};
    if (std::exchange(cameraRect, wanted) != wanted) _camera->rect = wanted;
}

}  // namespace veltrane

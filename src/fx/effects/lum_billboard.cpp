/*
 * Remembers a camera that sees the object and gives the object that camera's forward direction
 * each frame, plus an offset. It uses the direction and not the camera's position, so billboards
 * with equal offsets stay parallel.
 */
#include "fx/effects/lum_billboard.h"

#include "reflect/class.h"

namespace veltrane {

void LumBillboard::Describe(Class<LumBillboard>& type) {
    type.Base<Component>();
    type.Field<&LumBillboard::rotationOffset>("rotationOffset", Authored | Scripted);
}

void LumBillboard::OnCreate() {
    // A script may add it to an object that is in view already.
    if (const Renderer* renderer = GetComponent<Renderer>()) Follow(renderer->GetViewer());
}

void LumBillboard::Follow(Camera* viewer) {
    if (viewer && viewer->hideFlags == HideFlags::None) camera = viewer;
}

void LumBillboard::OnBecameInvisible() {
    const Camera* current = Camera::GetCurrent();
    // A camera with hide flags is never followed, so its losing sight of the object changes
    // nothing.
    if (!current || current->hideFlags == HideFlags::None) camera = nullptr;
}

void LumBillboard::OnFrame() {
    if (!camera) return;
    GetTransform().SetEulerAngles(ToEuler(LookRotation(camera->GetTransform().GetForward())) +
                                  rotationOffset);
}

}  // namespace veltrane

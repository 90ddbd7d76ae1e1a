/*
 * Exposes tint, alpha and clipping to reflection, and gives an object its renderer on demand.
 */
#include "engine/canvas/canvas_renderer.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void CanvasRenderer::Describe(Class<CanvasRenderer>& type) {
    using T = CanvasRenderer;
    type.Base<Component>();
    type.Property<&T::GetTint, &T::SetTint>("tint");
    type.Property<&T::GetAlpha, &T::SetAlpha>("alpha");
    type.Method<&T::EnableRectClipping>("EnableRectClipping", {"clipRect"});
    type.Method<&T::DisableRectClipping>("DisableRectClipping");
}

CanvasRenderer& CanvasRenderer::Require(GameObject& object) {
    // A renderer already present is reused, so calling this again for the same object returns the
    // same one and keeps its tint and clip.
    CanvasRenderer* present = object.GetComponent<CanvasRenderer>();
    return present ? *present : static_cast<CanvasRenderer&>(object.Attach(new CanvasRenderer));
}

}  // namespace veltrane::inline Engine

/*
 * Enters drawables into SceneDrawing, removes them, and reports visibility only when it changes.
 */
#include "engine/world/drawable.h"

#include "engine/scene/logger.h"
#include "engine/world/scene_drawing.h"

namespace veltrane::inline Engine {

Drawable::~Drawable() { SceneDrawing::Get().Remove(*this); }

void Drawable::StartDrawing() { SceneDrawing::Get().Add(*this); }

void Drawable::StopDrawing() {
    SceneDrawing::Get().Remove(*this);
    SetVisible(false);
}

void Drawable::SetVisible(bool value) {
    // The flag changes before the callback, so a StopDrawing inside it sees the new value.
    if (std::exchange(visible, value) != value) Guarded([&] { OnVisibilityChanged(value); });
}

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/canvas/canvas_scaler.h"
#include "engine/scene/screen.h"

namespace veltrane {

// Width ÷ height. Not finite without a height, which the setters of a rectangle then ignore.
inline float AspectOf(Vector2 size) { return size.x / size.y; }
inline float ScreenAspect() { return AspectOf(Screen::GetSize()); }
inline float ReferenceAspect(const CanvasScaler& scaler) { return AspectOf(scaler.GetReferenceResolution()); }

}  // namespace veltrane

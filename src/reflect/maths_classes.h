#pragma once

#include "base/color.h"
#include "base/geometry.h"
#include "reflect/object.h"

// The value types of base/ cannot describe themselves, so their descriptions stand here.
namespace veltrane {

void Describe(Class<Vector2>& type);
void Describe(Class<Vector3>& type);
void Describe(Class<Vector4>& type);
void Describe(Class<Quaternion>& type);
void Describe(Class<Color>& type);
void Describe(Class<Color32>& type);
void Describe(Class<Rect>& type);
void Describe(Class<RectOffset>& type);
void Describe(Class<Bounds>& type);
void Describe(Class<Ray>& type);

}  // namespace veltrane

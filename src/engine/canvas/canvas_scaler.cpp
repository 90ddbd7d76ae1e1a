/*
 * Turns the pixel size of the screen into the scale of a canvas, either fixed or by comparing the
 * screen with a reference resolution. Setters that really change a value, and enabling, make the
 * canvas on the same object fit itself again.
 */
#include "engine/canvas/canvas_scaler.h"

#include "engine/canvas/canvas.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr float minScale = 0.01f, maxScale = 100;

}  // namespace

void Describe(Enum<UIScaleMode>& type) { type.Names({"ConstantPixelSize", "ScaleWithScreenSize"}); }
void Describe(Enum<ScreenMatchMode>& type) { type.Names({"MatchWidthOrHeight", "Expand", "Shrink"}); }

void CanvasScaler::Describe(Class<CanvasScaler>& type) {
    using T = CanvasScaler;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Property<&T::GetUIScaleMode, &T::SetUIScaleMode>("uiScaleMode", both);
    type.Property<&T::GetScaleFactor, &T::SetScaleFactor>("scaleFactor", both);
    type.Property<&T::GetReferenceResolution, &T::SetReferenceResolution>("referenceResolution", both);
    type.Property<&T::GetScreenMatchMode, &T::SetScreenMatchMode>("screenMatchMode", both);
    type.Property<&T::GetMatchWidthOrHeight, &T::SetMatchWidthOrHeight>("matchWidthOrHeight", both);
}

float CanvasScaler::GetScaleFor(Vector2 pixelSize) const {
    if (uiScaleMode == UIScaleMode::ConstantPixelSize) return Clamp(scaleFactor, minScale, maxScale);

    // Raising each side of the reference to at least 1 rules out a division by zero.
    const Vector2 ratio = pixelSize / glm::max(referenceResolution, 1.0f);
    // A geometric mean, so that twice the width and half the height cancel out.
    float scale = std::pow(ratio.x, 1 - matchWidthOrHeight) * std::pow(ratio.y, matchWidthOrHeight);
    // For 1080x1440 pixels and a 540x960 reference the ratios are 2 and 1.5. Expand takes 1.5, a
    // canvas of 720x960; Shrink takes 2, one of 540x720.
    if (screenMatchMode == ScreenMatchMode::Expand) scale = std::min(ratio.x, ratio.y);
    if (screenMatchMode == ScreenMatchMode::Shrink) scale = std::max(ratio.x, ratio.y);
    // A screen of zero size ends up at minScale.
    return Clamp(scale, minScale, maxScale);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

}  // namespace veltrane::inline Engine

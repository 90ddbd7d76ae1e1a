#pragma once

#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

enum class UIScaleMode { ConstantPixelSize, ScaleWithScreenSize };
void Describe(Enum<UIScaleMode>& type);

// What to do when the screen has another shape than the reference. Expand never makes the canvas smaller
// than the reference, Shrink never larger.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
void Describe(Enum<ScreenMatchMode>& type);

// Decides how many pixels a unit of the root canvas on its object takes. Changes apply at once.
class CanvasScaler final : public Component {
public:
    static void Describe(Class<CanvasScaler>& type);

    UIScaleMode GetUIScaleMode() const { return uiScaleMode; }
    void SetUIScaleMode(UIScaleMode value) { Change(uiScaleMode, value); }
    // For ConstantPixelSize.
    float GetScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value) { Change(scaleFactor, value); }
    Vector2 GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { Change(referenceResolution, value); }
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode value) { Change(screenMatchMode, value); }
    // 0 scales by the width, 1 by the height.
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { Change(matchWidthOrHeight, Clamp01(value)); }

    // Always finite and above zero.
    float GetScaleFor(Vector2 pixelSize) const;

private:
    void OnEnable() override { Apply(); }

    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value) Apply();
    }
    void Apply();

    UIScaleMode uiScaleMode = UIScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{540, 960};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
};

}  // namespace veltrane::inline Engine

#pragma once

#include "base/callback.h"
#include "engine/canvas/rect_transform.h"

namespace veltrane {

// Beside a root canvas and its scaler: anchors the content to the screen's safe area and shows strips in the
// margins. Only anchors are written, so authored offsets stay.
class UISafeAreaFixer final : public Component, public RectSizeListener {
public:
    static void Describe(Class<UISafeAreaFixer>& type);

    // As happens at creation and at every change of size. Call it after changing a setting.
    void UpdateRect();
    // Logs which strips are shown. Throws unless all four are set.
    void LogInfo() const;

    bool useSafeArea = true;
    Handle<RectTransform> safeAreaTransform;
    Handle<GameObject> bounds;  // holds the strips
    // These span the whole height, the other two only the width in use.
    Handle<RectTransform> leftBound, rightBound;
    Handle<RectTransform> topBound, bottomBound;
    // The greatest width ÷ height of the area in use. Layouts and scripts rely on this spelling.
    bool useSafeAreaRatioLitmit = false;
    float safeAreaRatioLitmit = 0.5625f;
    bool useCustomSafeArea = false;
    Rect customSafeArea;    // in pixels
    Action onChangeBefore;  // at a change of size, before the update

private:
    void OnCreate() override { UpdateRect(); }
    void OnRectSizeChanged() override;
    void Arrange(Rect area, Vector2 canvasSize);
};

}  // namespace veltrane

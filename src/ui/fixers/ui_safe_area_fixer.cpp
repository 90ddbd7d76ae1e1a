/*
 * Turns a safe area in pixels into anchors given as fractions of the canvas. An update picks the
 * screen's or the custom area, narrows it if it exceeds the ratio limit, arranges the content and
 * the margin strips, and finally chooses which side the scaler matches. A size change raises
 * onChangeBefore first, so settings changed by its handlers still count in the update that
 * follows.
 */
#include "ui/fixers/ui_safe_area_fixer.h"

#include <string>
#include <utility>

#include "engine/canvas/canvas.h"
#include "reflect/class.h"
#include "ui/fixers/aspect.h"

namespace veltrane {
namespace {

// A strip that is to be hidden keeps its previous anchors; they are set anew before it is next
// shown.
void PlaceStrip(const Handle<RectTransform>& strip, bool shown, Vector2 min, Vector2 max) {
    if (strip && shown) strip->SetAnchors(min, max);
    if (strip) strip->GetGameObject().SetActive(shown);
}

void LogStrip(const std::string& name, const RectTransform& strip) {
    Logger::Info("safeArea show " + name + ":" + (strip.GetGameObject().IsActiveSelf() ? "True" : "False"));
}

}  // namespace

void UISafeAreaFixer::Describe(Class<UISafeAreaFixer>& type) {
    using T = UISafeAreaFixer;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Method<&T::UpdateRect>("UpdateRect");
    type.Method<&T::LogInfo>("LogInfo");
    type.Field<&T::useSafeArea>("useSafeArea", both);
    type.Field<&T::safeAreaTransform>("safeAreaTransform", both);
    type.Field<&T::bounds>("bounds", both);
    type.Field<&T::leftBound>("leftBound", both);
    type.Field<&T::rightBound>("rightBound", both);
    type.Field<&T::topBound>("topBound", both);
    type.Field<&T::bottomBound>("bottomBound", both);
    type.Field<&T::useSafeAreaRatioLitmit>("useSafeAreaRatioLitmit", both);
    type.Field<&T::safeAreaRatioLitmit>("safeAreaRatioLitmit", both);
    type.Field<&T::useCustomSafeArea>("useCustomSafeArea", both);
    type.Field<&T::customSafeArea>("customSafeArea", both);
    type.Field<&T::onChangeBefore>("onChangeBefore");
}

void UISafeAreaFixer::UpdateRect() {
    const Handle<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    const Canvas* canvas = GetComponent<Canvas>();
    if (!safeAreaTransform || !useSafeArea || !scaler || !canvas) return;

    Rect area = useCustomSafeArea ? customSafeArea : Screen::GetSafeArea();
    const bool limited = useSafeAreaRatioLitmit && AspectOf(area.Size()) > safeAreaRatioLitmit;
    if (limited) {
        const float width = safeAreaRatioLitmit * area.height;
        // The position has to move before the width is overwritten. An area 1000 by 1000 at x = 0
        // with a limit of 0.5625 becomes 562.5 wide and starts at 218.75, so it stays centred.
        area.x += (area.width - width) / 2;
        area.width = width;
    }
    Arrange(area, canvas->GetPixelSize());
    // The scaler is checked again because arranging switches objects on and off, which can run
    // other code. A limited area is matched by height even if the limit lies below the reference
    // aspect.
    if (scaler)
        scaler->SetMatchWidthOrHeight(limited || AspectOf(area.Size()) >= ReferenceAspect(*scaler) ? 1 : 0);
}

void UISafeAreaFixer::LogInfo() const {
    LogStrip("topBound", *topBound);
    LogStrip("bottomBound", *bottomBound);
    LogStrip("leftBound", *leftBound);
    LogStrip("rightBound", *rightBound);
}

void UISafeAreaFixer::OnRectSizeChanged() {
    onChangeBefore();
    UpdateRect();
}

void UISafeAreaFixer::Arrange(Rect area, Vector2 canvasSize) {
    const bool narrower = area.width != canvasSize.x, lower = area.height != canvasSize.y;
    if (bounds) bounds->SetActive(narrower || lower);
    if (!safeAreaTransform) return;
    // The strips' own active flags are not touched here; they disappear because the object that
    // holds them was just switched off.
    if (!narrower && !lower) return safeAreaTransform->SetAnchors({0, 0}, {1, 1});

    // On a canvas of 1000 by 2000, an area 1000 by 1800 starting at y = 100 gives (0, 0.05) and
    // (1, 0.95). The side strips are then hidden, the top one covers 0.95 to 1 and the bottom one
    // 0 to 0.05.
    const Vector2 min = area.Min() / canvasSize, max = area.Max() / canvasSize;
    safeAreaTransform->SetAnchors(min, max);
    // Any difference in width shows both side strips, and one without a margin gets anchors of
    // zero width. The top and bottom strips are judged separately, and they end where the side
    // strips begin, so the corners are not covered twice.
    PlaceStrip(leftBound, narrower, {0, 0}, {min.x, 1});
    PlaceStrip(rightBound, narrower, {max.x, 0}, {1, 1});
    PlaceStrip(topBound, lower && max.y < 1, {min.x, max.y}, {max.x, 1});
    PlaceStrip(bottomBound, lower && min.y > 0, {min.x, 0}, {max.x, min.y});
}

}  // namespace veltrane

/*
 * Adds a range, rounding to whole numbers and a fill area to the track widget. The base stores the
 * value and calls back here to constrain it, to convert it to a fraction and to show the fill.
 */
#include "engine/canvas/widgets/slider.h"

#include "engine/canvas/image.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Slider::Describe(Class<Slider>& type) {
    using T = Slider;
    type.Base<TrackWidget>();
    type.Property<&T::GetFillRect, &T::SetFillRect>("fillRect", Authored | Scripted);
    type.Property<&T::GetMinValue, &T::SetMinValue>("minValue", Authored | Scripted);
    type.Property<&T::GetMaxValue, &T::SetMaxValue>("maxValue", Authored | Scripted);
    type.Property<&T::GetWholeNumbers, &T::SetWholeNumbers>("wholeNumbers", Authored | Scripted);
    type.Property<&T::GetNormalizedValue, &T::SetNormalizedValue>("normalizedValue");
}

float Slider::GetNormalizedValue() const {
    // From 10 to 20, a value of 15 gives 0.5. An empty range gives 0 in place of a division by
    // zero.
    return maxValue > minValue ? Clamp01((GetValue() - minValue) / (maxValue - minValue)) : 0;
}

float Slider::Constrain(float wanted) const {
    // Rounding comes first so that the limits have the last word: with a maximum of 2.5, a wanted
    // 2.7 rounds to 3 and ends as 2.5.
    return Clamp(wholeNumbers ? std::round(wanted) : wanted, minValue, maxValue);
}

const RectTransform* Slider::GetTrack() const {
    // Without a handle the fill's parent serves as the track, so that the slider can still be
    // dragged.
    return fillRect && !GetHandleRect() ? fillRect->GetParentRect() : TrackWidget::GetTrack();
}

void Slider::ShowValue() {
    if (!fillRect) return;
    auto* image = fillRect->GetComponent<Image>();
    const bool fillsItself = image && image->GetType() == ImageType::Filled;
    if (fillsItself) image->SetFillAmount(GetNormalizedValue());
    Span(*fillRect, 0, fillsItself ? 1 : GetNormalizedValue());
}

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/canvas/widgets/track_widget.h"

namespace veltrane::inline Engine {

// Without a handle and not interactable, it is a progress bar.
class Slider final : public TrackWidget {
public:
    static void Describe(Class<Slider>& type);

    // Covers its parent up to the value; a filled image gets the value as its fill amount instead.
    RectTransform* GetFillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect) { Change(fillRect, rect); }
    float GetMinValue() const { return minValue; }
    void SetMinValue(float limit) { Change(minValue, limit); }
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float limit) { Change(maxValue, limit); }
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole) { Change(wholeNumbers, whole); }

    float GetNormalizedValue() const override;
    void SetNormalizedValue(float fraction) override { SetValue(Lerp(minValue, maxValue, fraction)); }

private:
    float Constrain(float wanted) const override;
    const RectTransform* GetTrack() const override;
    void ShowValue() override;

    Handle<RectTransform> fillRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
};

}  // namespace veltrane::inline Engine

#pragma once

#include "engine/canvas/widgets/track_widget.h"

namespace veltrane::inline Engine {

// Its value runs from 0 to 1. The vertical bar of a scroll view runs from bottom to top.
class Scrollbar final : public TrackWidget {
public:
    static void Describe(Class<Scrollbar>& type);

    // The fraction of the track that the handle covers.
    float GetSize() const { return size; }
    void SetSize(float fraction) { Change(size, Clamp01(fraction)); }

private:
    float Constrain(float wanted) const override { return Clamp01(wanted); }
    float GetNormalizedValue() const override { return GetValue(); }
    void SetNormalizedValue(float fraction) override { SetValue(fraction); }
    float GetHandleLength() const override { return size; }

    float size = 0.2f;
};

}  // namespace veltrane::inline Engine

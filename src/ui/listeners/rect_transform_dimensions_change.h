#pragma once

#include "base/callback.h"
#include "engine/canvas/rect_transform.h"

namespace veltrane {

// Tells a script when the rectangle of its element changes size.
class RectTransformDimensionsChange final : public Component, public RectSizeListener {
public:
    static void Describe(Class<RectTransformDimensionsChange>& type);

    Action onChange;

private:
    void OnRectSizeChanged() override { onChange(); }
};

}  // namespace veltrane

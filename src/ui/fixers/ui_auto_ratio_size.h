#pragma once

#include "engine/canvas/rect_transform.h"

namespace veltrane {

// Auto always covers the parent; Height always has the parent's height.
enum class UIAutoRatioEnum { Auto, Height };
void Describe(Enum<UIAutoRatioEnum>& type);

// Sizes its element after the parent while keeping a fixed shape. The anchors should be a single point.
class UIAutoRatioSize final : public Component, public RectSizeListener {
public:
    static void Describe(Class<UIAutoRatioSize>& type);

    float showWidth = 1625;
    float showHeight = 750;
    UIAutoRatioEnum mode = UIAutoRatioEnum::Auto;

private:
    void OnAttached() override { RectTransform::Require(*this); }
    void OnCreate() override { OnRectSizeChanged(); }
    void OnRectSizeChanged() override;
};

}  // namespace veltrane

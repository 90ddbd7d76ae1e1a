#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "fx/tweens/tween_shapes.h"

namespace veltrane {

// Fades the object's canvas group or, when it has none, its graphic.
class LumTweenUIAlpha final : public LumTweenBase, public TweenRange<float> {
public:
    static void Describe(Class<LumTweenUIAlpha>& type);

private:
    void LumEnable() override;
    void LumUpdate(float eval) override;

    Handle<CanvasGroup> group;
    Handle<Graphic> graphic;
};

// The value itself is the alpha. Adds the group when the object has none.
class LumTweenCanvasGroup final : public SiblingTween<TweenValue, CanvasGroup, &CanvasGroup::alpha> {
public:
    static void Describe(Class<LumTweenCanvasGroup>& type);

private:
    void OnCreate() override { target = GetGameObject().GetOrAddComponent<CanvasGroup>(); }
};

class LumTweenGraphicColor final : public SiblingTween<TweenGradient, Graphic, &Graphic::SetColor> {
public:
    static void Describe(Class<LumTweenGraphicColor>& type);
};

class LumTweenImageFillAmount final : public SiblingTween<TweenRange<float>, Image, &Image::SetFillAmount> {
public:
    static void Describe(Class<LumTweenImageFillAmount>& type);

private:
    void LumEnable() override;
};

}  // namespace veltrane

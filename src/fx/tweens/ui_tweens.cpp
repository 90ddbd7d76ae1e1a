/*
 * Fades, tints or fills canvas components on the tween's own object, warning from LumEnable when a
 * component it needs is absent.
 */
#include "fx/tweens/ui_tweens.h"

namespace veltrane {

void LumTweenUIAlpha::Describe(Class<LumTweenUIAlpha>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
}

void LumTweenUIAlpha::LumEnable() {
    group = GetComponent<CanvasGroup>();
    if (group) return;
    graphic = GetComponent<Graphic>();
    if (!graphic)
        Logger::Warning("LumTweenUIAlpha需要挂载CanvasGroup或Graphic，错误节点：" + GetName(),
                        &GetGameObject());
}

void LumTweenUIAlpha::LumUpdate(float eval) {
    if (graphic) {
        // Replaces the alpha alone, so a red, green or blue set elsewhere survives the fade.
        graphic->SetColor(graphic->GetColor().WithAlpha(At(eval)));
    } else if (group) {
        group->alpha = At(eval);
    }
}

// No DescribeValues here, since TweenValue has no fields to register.
void LumTweenCanvasGroup::Describe(Class<LumTweenCanvasGroup>& type) { type.Base<LumTweenBase>(); }

void LumTweenGraphicColor::Describe(Class<LumTweenGraphicColor>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
}

void LumTweenImageFillAmount::Describe(Class<LumTweenImageFillAmount>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
}

void LumTweenImageFillAmount::LumEnable() {
    // Repeats the lookup that OnCreate made, so an image added in between is picked up.
    target = GetComponent<Image>();
    if (!target)
        Logger::Warning("LumTweenImageFillAmount需要挂载Image，错误节点：" + GetName(), &GetGameObject());
}

}  // namespace veltrane

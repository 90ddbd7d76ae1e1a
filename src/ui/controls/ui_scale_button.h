#pragma once

#include "engine/canvas/events/pointer_handlers.h"
#include "engine/scene/game_object.h"

namespace veltrane {

class LumTweenScale;

// Press feedback: shrinks a target while a pointer is down on the element. The game's time scale does not
// affect it. The target's resting scale is the one it has on the button's first frame.
class UIScaleButton final : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Class<UIScaleButton>& type);

    Handle<GameObject> tweenTarget;  // the own object unless set
    Vector3 pressed{0.85f};          // factors of the resting scale
    float downTime = 0.12f;          // seconds
    float upTime = 0.08f;            // seconds from fully pressed; a short tap takes less

private:
    void OnFirstFrame() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData&) override { GrowBack(); }
    void OnFocus(bool focused) override;
    void OnDisable() override;
    void GrowBack();
    void ScaleTo(Vector3 scale, float seconds);

    double _lastDownTimeAt = 0;
    Vector3 mScale{1};
    Handle<LumTweenScale> _tween;
};

}  // namespace veltrane

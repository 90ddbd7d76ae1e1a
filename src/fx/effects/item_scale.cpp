/*
 * Swings an item's scale linearly between full and pressed size. SwingTo notes where and when a
 * swing starts, and Step carries it on until it is done, after which the item is left alone.
 */
#include "fx/effects/item_scale.h"

namespace veltrane {

void ItemScale::SwingTo(float scale) {
    startTime = Time::GetPreciseRealtime();
    fromScale = rectTransform->GetLocalScale();
    toScale = Vector3(scale);
    // Negative for an item that is beyond the end already.
    const float way = scale < 1 ? fromScale.x - scale : scale - fromScale.x;
    // Keeps the speed constant: releasing at 0.965 takes half of the full 0.15 s.
    needDuration = way / (1 - minScale) * speedDuration;
}

void ItemScale::Step(Vector2 position, Vector2 size) {
    if (!startTime) return;
    const auto elapsed = static_cast<float>(Time::GetPreciseRealtime() - *startTime);
    // A duration of zero or less ends here, before the division.
    const bool done = elapsed >= needDuration;
    const Vector3 scale = done ? toScale : Lerp(fromScale, toScale, elapsed / needDuration);
    rectTransform->SetLocalScale(scale);
    // At scale 0.93, a 100 by 100 item moves by (3.5, -3.5).
    rectTransform->SetAnchoredPosition(position + size * (1.0f - Vector2(scale)) * Vector2(0.5f, -0.5f));
    if (done) startTime.reset();
}

}  // namespace veltrane

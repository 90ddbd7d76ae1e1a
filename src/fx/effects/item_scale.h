#pragma once

#include <optional>

#include "engine/canvas/rect_transform.h"

namespace veltrane {

// The press feedback of a list item, in real time.
class ItemScale {
public:
    explicit ItemScale(RectTransform& item) : rectTransform(item) {}

    void Press() { SwingTo(minScale); }
    void Release() { SwingTo(1); }
    // Keeps an item of that size centred, given that its pivot is its top left corner and rests at
    // `position`.
    void Step(Vector2 position, Vector2 size);

private:
    static constexpr float minScale = 0.93f;
    static constexpr float speedDuration = 0.15f;  // seconds for a full swing

    void SwingTo(float scale);

    Handle<RectTransform> rectTransform;
    std::optional<double> startTime;  // of the swing under way
    float needDuration = 0;
    Vector3 fromScale{1};
    Vector3 toScale{1};
};

}  // namespace veltrane

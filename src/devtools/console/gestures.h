#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/maths.h"
#include "engine/content/player_settings.h"

// The two hidden gestures of the console's gate. Each is asked once per frame and answers true in the frame
// that completes it. One with an empty sequence never does.
namespace veltrane {

// A sequence of counts of moving fingers, each within 3 s of the one before.
class TouchPassword {
public:
    explicit TouchPassword(std::vector<int32_t> counts) : touchpsw(std::move(counts)) {}

    bool CheckShow();

private:
    std::vector<int32_t> touchpsw;
    std::vector<int32_t> inputPassword;  // entered so far
    float lastTouchTime = 0;
    int32_t lastCount = 0;
};

// Taps of one finger on the corners of the screen, in order. A corner is a sixth as wide and as high as the
// screen, and a tap counts where it began.
class ClickPassword {
public:
    explicit ClickPassword(std::vector<ScreenCorner> order) : cornerOrder(std::move(order)) {}

    bool CheckShow();

private:
    bool CountTap(Vector2 position);

    std::vector<ScreenCorner> cornerOrder;
    size_t pointsCount = 0;           // corners hit so far
    std::optional<Vector2> pressPos;  // while a single finger is down
};

}  // namespace veltrane

#pragma once

#include "engine/scene/game_object.h"

namespace veltrane {

// Lets its object trail behind the movement of its parent.
class LagPosition final : public Component {
public:
    static void Describe(Class<LagPosition>& type);

    // Takes the present local position as the one to return to, as on the first frame and each later enable.
    void ResetPosition();
    void Interpolate(float delta);
    // Catches up at once.
    void OnRepositionEnd() { Interpolate(1000); }

    Vector3 speed{10};  // for each axis of the world, the share of the gap closed per second
    bool ignoreTimeScale = false;

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Vector3 mRelative;
    Vector3 mAbsolute;
    bool mStarted = false;
};

}  // namespace veltrane

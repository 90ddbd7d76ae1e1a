#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "fx/tweens/lum_tween_base.h"

namespace veltrane {

// Hides a list of objects at each restart and reveals them one by one, each near its first position.
class LumActiver final : public LumTweenBase {
public:
    static void Describe(Class<LumActiver>& type);

    std::vector<Handle<GameObject>> opObjects;
    bool randomPositionX = false;
    bool randomPositionY = false;
    bool randomPositionZ = false;
    // On each chosen axis an object is off by `randomRangeOffset` plus up to `randomRange`, either way.
    float randomRange = 1;
    float randomRangeOffset = 1;

private:
    void LumEnable() override;
    void LumUpdate(float eval) override;

    Vector3 DrawOffset() const;

    // Each object's local position at the first restart that found it listed.
    std::vector<Vector3> opVectors;
};

}  // namespace veltrane

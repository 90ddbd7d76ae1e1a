#pragma once

#include "engine/scene/component.h"

namespace veltrane {

// Deactivates its object a while after each enable.
class LumAutoDeactiver final : public Component {
public:
    static void Describe(Class<LumAutoDeactiver>& type);

    // Seconds, read at each enable. On an active object, set it before `GameObject::Attach`.
    float lifeTime = 1;
    bool ignoreTimeScale = false;

private:
    void OnEnable() override { leftTime = lifeTime; }
    void OnFrame() override;

    float leftTime = 0;
};

}  // namespace veltrane

#pragma once

#include "engine/scene/game_object.h"

namespace veltrane {

// Takes itself off its object during its second frame.
class CheckFrame : public Component {
public:
    static void Describe(Class<CheckFrame>& type);

private:
    void OnFrame() override;

    int32_t frameCnt = 0;
};

}  // namespace veltrane

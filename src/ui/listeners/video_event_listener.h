#pragma once

#include <string>

#include "base/callback.h"
#include "engine/scene/game_object.h"

namespace veltrane {

// Passes the events of the video player on its object on to scripts.
class VideoEventListener final : public Component {
public:
    static void Describe(Class<VideoEventListener>& type);

    // Unlike that of the pointer listeners, it never adds one.
    static VideoEventListener* Get(GameObject* target) {
        return target ? target->GetComponent<VideoEventListener>() : nullptr;
    }

    Callback<void(const std::string&)> onError;
    Action onPrepare;
    Action onStarted;
    Action onFrameDropped;
    Action onSeekCompleted;
    Action loopPointReached;

private:
    void OnCreate() override;
};

}  // namespace veltrane

#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/platform/video/video_player.h"

namespace veltrane {

// The component of the splash scene. It prepares the process, plays the intro video if the install has
// one, and goes on to the boot scene when that finishes, fails or stalls.
class Logo final : public Component {
public:
    static void Describe(Class<Logo>& type);

    Handle<RectTransform> target;  // the area that shows the video

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void Prepare();
    void onEvent(VideoEventType eventType, VideoErrorCode errorCode);
    void OnPlayEnd();
    static void ChangeScene();

    Handle<VideoPlayer> videoPlayer;
    bool timeoutCheck = false;
    float videoStartTimeAt = -1;  // the game time at which the video last advanced
    double videoTimeAt = -1;
};

}  // namespace veltrane

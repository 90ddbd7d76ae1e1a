#pragma once

#include "engine/canvas/graphic.h"
#include "engine/platform/video/video_player.h"

namespace veltrane::inline Engine {

enum class VideoScaleMode {
    ScaleAndCrop,  // fills the rectangle and cuts off what overflows
    ScaleToFit,    // shows all of the picture and leaves the rest of the rectangle free
};
void Describe(Enum<VideoScaleMode>& type);

// Shows what a video player plays, undistorted and centred. Draws nothing while there is no picture.
class VideoDisplay final : public MaskableGraphic {
public:
    static void Describe(Class<VideoDisplay>& type);

    Texture* GetMainTexture() const override { return player ? player->GetTexture() : nullptr; }

    VideoScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(VideoScaleMode value) { ChangeMesh(scaleMode, value); }

    Handle<VideoPlayer> player;

private:
    void OnLateFrame() override;
    void OnPopulateMesh(MeshBuilder& mesh) override;

    VideoScaleMode scaleMode = VideoScaleMode::ScaleAndCrop;
    Vector2 pictureSize;
};

}  // namespace veltrane::inline Engine

#pragma once

#include <vector>

#include "engine/canvas/gui.h"
#include "engine/platform/frame_timings.h"
#include "engine/scene/game_object.h"

namespace veltrane {

// Measures the frame rate on real time and shows it in a small window, with the CPU and GPU frame times.
class FPS final : public Component {
public:
    static void Describe(Class<FPS>& type);

    int32_t GetFps() const { return fps; }
    // Means in milliseconds over the frames sampled; 0 without any.
    double GetCpuFrameTime() const { return MeanOf(&FrameTiming::cpuFrameTime); }
    double GetGpuFrameTime() const { return MeanOf(&FrameTiming::gpuFrameTime); }

    float interval = 0.3f;  // seconds between updates of the rate
    int32_t fontSize = 25;  // read on the first frame
    bool showGUI = true;
    // How many frames to sample. Each frame it becomes the number that there were, and 0 ends the sampling.
    uint32_t recordFrames = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnGui(const GuiEvent& event) override;
    void CaptureTimings();
    double MeanOf(double FrameTiming::*time) const;

    double lastInterval = 0;
    int32_t frames = 0;
    int32_t fps = 0;
    std::vector<FrameTiming> m_FrameTimings;
    size_t sampled = 0;  // how many of them are filled
    GuiStyle style;
};

}  // namespace veltrane

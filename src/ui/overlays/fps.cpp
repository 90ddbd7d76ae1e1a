/*
 * Counts frames until the interval has passed, then turns the count into a rate that stays on show
 * until the next update. Separately, while recordFrames is above 0, OnFrame refreshes a buffer of
 * frame timings, and the window shows their means. Drawing only reads these results.
 */
#include "ui/overlays/fps.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane {

void FPS::Describe(Class<FPS>& type) {
    type.Base<Component>();
    type.Method<&FPS::GetCpuFrameTime>("GetCpuFrameTime");
    type.Method<&FPS::GetGpuFrameTime>("GetGpuFrameTime");
    type.Property<&FPS::GetFps>("fps");
    type.Field<&FPS::interval>("interval", Authored | Scripted);
    type.Field<&FPS::fontSize>("fontSize", Authored | Scripted);
    type.Field<&FPS::showGUI>("showGUI", Authored | Scripted);
    type.Field<&FPS::recordFrames>("recordFrames", Authored | Scripted);
}

void FPS::OnFirstFrame() {
    lastInterval = Time::GetPreciseRealtime();
    style.fontSize = fontSize;
}

void FPS::OnFrame() {
    if (recordFrames > 0) CaptureTimings();
    ++frames;
    const double now = Time::GetPreciseRealtime(), elapsed = now - lastInterval;
    // The second test prevents a division by zero when the interval is 0.
    if (elapsed < interval || elapsed <= 0) return;
    // Divides by the time that really passed, not by the interval: 15 frames in 0.3 s give 50.
    fps = ToInt(frames / elapsed);
    frames = 0;
    lastInterval = now;
}

void FPS::OnGui(const GuiEvent& event) {
    if (!showGUI || event.type != GuiEvent::Repaint) return;
    // The screen's excess over the safe area moves the window inwards: 2400 x 1080 with a safe
    // area of 2200 x 1080 gives (210, 15).
    const Vector2 corner = Screen::GetSize() - Screen::GetSafeArea().Size() + Vector2(10, 15);
    Gui::Label(Gui::Window({corner.x, corner.y, 200, 120}, "Frame Stats"),
               fmt::format("<color=white>FPS: {:02}\nCPU: {:06.3f}\nGPU: {:06.3f}</color>", fps,
                           GetCpuFrameTime(), GetGpuFrameTime()),
               style);
}

void FPS::CaptureTimings() {
    const size_t wanted = std::min<size_t>(recordFrames, FrameTimings::capacity);
    // The buffer never shrinks, so `sampled`, not its size, tells how much of it is valid.
    if (wanted > m_FrameTimings.size()) m_FrameTimings.resize(wanted);
    sampled = FrameTimings::GetLatest(m_FrameTimings);
    recordFrames = static_cast<uint32_t>(sampled);
}

double FPS::MeanOf(double FrameTiming::*time) const {
    // A script may raise recordFrames between two captures, so the count is also held to what was
    // filled.
    const size_t count = std::min<size_t>(recordFrames, sampled);
    double sum = 0;
    for (size_t index = 0; index < count; ++index) sum += m_FrameTimings[index].*time;
    return count > 0 ? sum / count : 0;
}

}  // namespace veltrane

#include "engine/platform/frame_pacer.h"

#include <algorithm>

#include "engine/scene/application.h"
#include "engine/world/quality_settings.h"

namespace veltrane::inline Engine {
namespace {

// Nobody watches a paused client, but its connections and downloads go on.
constexpr double pausedPeriod = 0.1;
constexpr int32_t maxVSyncCount = 4;

}  // namespace

double FramePacer::PeriodFor(int32_t refreshRate, bool paused) {
    const double target = Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : 0;
    // Not every driver waits for the display when asked to.
    const double synced = std::clamp(QualitySettings::vSyncCount, 0, maxVSyncCount) / double(refreshRate);
    return std::max({target, synced, paused ? pausedPeriod : 0});
}

double FramePacer::WaitAfterFrame(double now, double period) {
    due = std::max(due + period, now);
    return due - now;
}

}  // namespace veltrane::inline Engine

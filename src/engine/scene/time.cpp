/*
 * Derives the frame's clocks from one reading of real time. BeginFrame comes first and moves game
 * time on; TakeFixedStep is then called until it answers false, to catch up with it.
 */
#include "engine/scene/time.h"

#include <chrono>

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr double longestFrame = 1.0 / 3;
const auto applicationStart = std::chrono::steady_clock::now();

}  // namespace

void Time::Describe(Class<Time>& type) {
    type.Property<&GetRealtime>("realtime");
    type.Property<&GetTime>("time");
    type.Property<&GetDeltaTime>("deltaTime");
    type.Property<&GetUnscaledTime>("unscaledTime");
    type.Property<&GetUnscaledDeltaTime>("unscaledDeltaTime");
    type.Field<&fixedStep>("fixedDeltaTime");
    type.Property<&GetFrameCount>("frameCount");
    type.Property<&GetTimeScale, &SetTimeScale>("timeScale");
}

double Time::GetPreciseRealtime() {
    if (clock) return clock->Now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - applicationStart).count();
}

void Time::Restart() {
    time = unscaledTime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    fixedSteps = 0;
}

void Time::SetTimeScale(float scale) { timeScale = Clamp(scale, 0, 100); }

void Time::BeginFrame() {
    const double now = GetPreciseRealtime();
    // A clock that steps back gives a frame of length 0, not a negative one.
    const double elapsed = std::max(now - unscaledTime, 0.0);
    // The cap applies before the scale: a stall of 2 seconds adds 1/3 at scale 1 and 2/3 at scale
    // 2, while the unscaled delta still says 2.
    const double scaled = std::min(elapsed, longestFrame) * timeScale;
    unscaledTime = now;
    unscaledDeltaTime = static_cast<float>(elapsed);
    time += scaled;
    deltaTime = static_cast<float>(scaled);
    // Added as unsigned, because signed overflow would be undefined; the count wraps to negative
    // instead.
    frameCount = static_cast<int32_t>(static_cast<uint32_t>(frameCount) + 1);
}

// At game time 0.05 this grants the steps due at 0.02 and 0.04 and refuses the one at 0.06.
bool Time::TakeFixedStep() {
    // The margin keeps rounding from moving a step that is due exactly now into the next frame.
    if ((fixedSteps + 1) * fixedStep > time + 1e-6) return false;
    ++fixedSteps;
    return true;
}

}  // namespace veltrane::inline Engine

#pragma once

#include <cstdint>

#include "reflect/object.h"

namespace veltrane::inline Engine {

// Where real time comes from. Tests put in one that they step by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the application started.
    virtual double Now() const = 0;
};

// The engine's clocks, in seconds. Real time is read afresh at each call; the others stand still during
// a frame. Game time follows the time scale and advances by at most a third of a second per frame.
class Time {
public:
    static void Describe(Class<Time>& type);

    static constexpr double fixedStep = 0.02;

    static float GetRealtime() { return static_cast<float>(GetPreciseRealtime()); }
    static double GetPreciseRealtime();
    static float GetTime() { return static_cast<float>(time); }
    static float GetDeltaTime() { return deltaTime; }
    static float GetUnscaledTime() { return static_cast<float>(unscaledTime); }
    static float GetUnscaledDeltaTime() { return unscaledDeltaTime; }
    // 1 during the first frame.
    static int32_t GetFrameCount() { return frameCount; }

    static float GetTimeScale() { return timeScale; }
    // Kept between 0 and 100.
    static void SetTimeScale(float scale);

    // Null restores the system's clock.
    static void SetClock(const Clock* source) { clock = source; }
    // Back to how the process started, for test programs that run many cases in one process. The clock
    // itself is left alone.
    static void Restart();

private:
    friend class FrameLoop;

    static void BeginFrame();
    // True as long as game time is a whole step ahead of the fixed steps taken.
    static bool TakeFixedStep();

    static inline const Clock* clock = nullptr;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline int32_t frameCount = 0;
    static inline int64_t fixedSteps = 0;
};

}  // namespace veltrane::inline Engine

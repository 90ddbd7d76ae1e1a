#pragma once

#include "base/callback.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/component.h"

namespace veltrane {

// What follows a period. Forever is Loop with the number of periods added to the value.
enum class LumTweenStyle { Once, PingPong, Loop, Forever };
void Describe(Enum<LumTweenStyle>& type);

// Turns time into one number per frame, which a subclass writes to its target. It restarts on its first
// frame and at every enable after that.
class LumTweenBase : public Component {
public:
    static void Describe(Class<LumTweenBase>& type);

    // Restarts, showing the start value at once. Does nothing before the first frame.
    void SetToStart();
    void Pause();
    void Resume();
    // A time on the tween's own clock. One above 0 holds for later restarts too.
    void SetStartTime(float value) { startTime = sealedStartTime = value; }

    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    float startDealy = 0;  // seconds; layouts and scripts rely on this spelling
    float lifeTime = 1;    // seconds per period; at 0 or less the value jumps to 1 and never finishes
    LumTweenStyle style = LumTweenStyle::Once;
    Action onFinished;  // only for Once; it may restart or destroy the tween
    bool ignoreTimeScale = false;

protected:
    // At every restart, before the first value.
    virtual void LumEnable() {}
    // The value may lie outside 0 to 1.
    virtual void LumUpdate(float eval) = 0;

private:
    void OnEnable() final { SetToStart(); }
    void OnFirstFrame() final;
    void OnFrame() final;

    float GetTime() const { return ignoreTimeScale ? Time::GetUnscaledTime() : Time::GetTime(); }
    float GetTimeDelta() const {
        return ignoreTimeScale ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime();
    }
    void BeginCounting() { startTime = sealedStartTime > 0 ? sealedStartTime : GetTime(); }
    // `periods` is the time elapsed, in periods.
    float ValueAt(double periods) const;

    bool started = false;
    bool canUpdate = false;
    float startTime = 0;
    float sealedStartTime = 0;
    float sleepTime = 0;      // what is left of the start delay
    int32_t finishTimes = 0;  // whole periods at the last evaluation
    float pauseTime = 0;      // when the pending pause began, or 0
    float frozenTimes = 0;    // seconds of this run spent paused
};

}  // namespace veltrane

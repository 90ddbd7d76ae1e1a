/*
 * Keeps the tween's clock and turns it into values. A restart resets the counters and shows the
 * first value; after the delay, each frame converts the time since the start, less the paused
 * time, into periods, then into a curve value for LumUpdate. The count of whole periods is kept
 * between frames, which is how the end of a Once run is noticed.
 */
#include "fx/tweens/lum_tween_base.h"

#include "reflect/class.h"

namespace veltrane {

void Describe(Enum<LumTweenStyle>& type) { type.Names({"Once", "PingPong", "Loop", "Forever"}); }

void LumTweenBase::Describe(Class<LumTweenBase>& type) {
    using T = LumTweenBase;
    type.Base<Component>();
    type.Field<&T::curve>("curve", Authored | Scripted);
    type.Field<&T::startDealy>("startDealy", Authored | Scripted);
    type.Field<&T::lifeTime>("lifeTime", Authored | Scripted);
    type.Field<&T::style>("style", Authored | Scripted);
    type.Field<&T::onFinished>("onFinished");
    type.Field<&T::ignoreTimeScale>("ignoreTimeScale", Authored | Scripted);
    type.Method<&T::SetToStart>("SetToStart");
    type.Method<&T::Pause>("Pause");
    type.Method<&T::Resume>("Resume");
    type.Method<&T::SetStartTime>("SetStartTime", {"value"});
}

void LumTweenBase::SetToStart() {
    if (!started) return;
    BeginCounting();
    canUpdate = true;
    sleepTime = startDealy;
    finishTimes = 0;
    pauseTime = frozenTimes = 0;
    LumEnable();
    LumUpdate(curve.Evaluate(0));
}

void LumTweenBase::Pause() {
    canUpdate = false;
    pauseTime = GetTime();
}

void LumTweenBase::Resume() {
    canUpdate = true;
    // Without a pending pause nothing is added, so a stray Resume does not shift the clock.
    if (pauseTime > 0) frozenTimes += GetTime() - pauseTime;
    pauseTime = 0;
}

void LumTweenBase::OnFirstFrame() {
    started = true;
    SetToStart();
}

void LumTweenBase::OnFrame() {
    if (sleepTime > 0) {
        sleepTime -= GetTimeDelta();
        // Moves the start along during the delay, so the first period begins when the delay ends,
        // unless a start time above 0 was set.
        BeginCounting();
        return;
    }
    if (!canUpdate) return;
    // Written as a negation so that NaN lands here too.
    if (!(lifeTime > 0)) {
        finishTimes = 0;
        LumUpdate(1);
        return;
    }

    const double periods = static_cast<double>(GetTime() - startTime - frozenTimes) / lifeTime;
    // Must precede ValueAt, which reads the new count.
    const int32_t finishedBefore = std::exchange(finishTimes, FloorToInt(periods));
    LumUpdate(ValueAt(periods));
    if (style == LumTweenStyle::Once && finishTimes >= 1 && finishTimes > finishedBefore) {
        // Cleared before the callback so that a restart made there stays in force. Nothing may
        // follow the callback, since the tween may be gone.
        canUpdate = false;
        onFinished();
    }
}

// With a lifeTime of 2, 6.5 seconds are 3.25 periods: Loop reads the curve at 0.25, PingPong at
// 0.75 because 3 is odd, Once at 1, and Forever adds 3 to Loop's value.
float LumTweenBase::ValueAt(double periods) const {
    // Negative before a start time that lies ahead.
    float position = static_cast<float>(periods - std::trunc(periods));
    if (style == LumTweenStyle::PingPong && (finishTimes & 1)) position = 1 - position;
    if (style == LumTweenStyle::Once && finishTimes >= 1) position = 1;
    const float value = curve.Evaluate(Clamp01(position));
    return style == LumTweenStyle::Forever ? value + static_cast<float>(finishTimes) : value;
}

}  // namespace veltrane

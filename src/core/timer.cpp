#include "core/timer.h"

#include <cmath>

#include "base/maths.h"
#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// Wraps after 24.8 days, so only differences have a meaning.
int32_t ClockMs() {
    const float milliseconds = Time::GetRealtime() * 1000.0f;
    return static_cast<int32_t>(ToInt<int64_t>(std::nearbyint(milliseconds)));
}

int32_t Wrapped(int64_t value) { return static_cast<int32_t>(value); }

struct SharedTimers {
    SharedTimers() {
        FrameLoop::Add(Stage::Shutdown, [this] { container.Clear(); });
    }

    TimerContainer container;
};

}  // namespace

void Timer::Describe(Class<Timer>& type) {
    type.Constructor<int32_t, uint32_t, Action>({"period", "loop", "callback"});
    type.Method<&Timer::ResetTimer>("ResetTimer", {"period", "loop", "callback"});
    type.Method<&Timer::Stop>("Stop");
    type.Field<&Timer::Dead>("Dead", Scripted | ReadOnly);
    type.Field<&Timer::MaxTime>("MaxTime", Scripted | ReadOnly);
    type.Field<&Timer::LeftTime>("LeftTime", Scripted | ReadOnly);
    type.Field<&Timer::CallCount>("CallCount", Scripted | ReadOnly);
    type.Field<&Timer::CallCountDelta>("CallCountDelta", Scripted | ReadOnly);
    type.Property<&Timer::GetLoop>("Loop");
}

Timer::Timer(int32_t periodMs, uint32_t loop, Action callback) {
    ResetTimer(periodMs, loop, std::move(callback));
}

void Timer::ResetTimer(int32_t periodMs, uint32_t newLoop, Action newCallback) {
    MaxTime = LeftTime = periodMs;
    CallCount = CallCountDelta = 0;
    loop = newLoop;
    callback = std::move(newCallback);
    Dead = false;
    lastUpdateInMs = ClockMs();
    if (!container) TimerContainer::Shared().Add(*this);
}

void Timer::Stop() {
    Dead = true;
    callback = nullptr;
}

void Timer::Update(int32_t nowMs) {
    const int32_t elapsed = Wrapped(int64_t{nowMs} - std::exchange(lastUpdateInMs, nowMs));
    if (Dead) return;
    const int64_t left = int64_t{LeftTime} - elapsed;
    if (left > 0) {
        LeftTime = ToInt(static_cast<double>(left));
        return;
    }

    // A late timer fires once and keeps its phase, so a countdown does not race after a pause.
    CallCountDelta = MaxTime <= 0 ? 1 : Wrapped(-left / MaxTime + 1);
    const int64_t counted = int64_t{CallCount} + CallCountDelta;
    CallCount = Wrapped(counted);
    if (loop != 0 && counted >= loop) {
        LeftTime = 0;
        Dead = true;
    } else {
        LeftTime = MaxTime <= 0 ? MaxTime : Wrapped(MaxTime + left % MaxTime);
    }
    callback();
}

TimerContainer& TimerContainer::Shared() { return NeverDestroyed<SharedTimers>().container; }

void TimerContainer::Add(Timer& timer) {
    timer.container = this;
    timerList.emplace_back(timer);
}

void TimerContainer::Update() {
    if (timerList.empty()) return;
    const int32_t now = ClockMs();
    cleared = false;
    for (size_t position = timerList.size(); position-- > 0;) {
        const Ref<Timer> timer = timerList[position];
        Guarded([&] { timer->Update(now); });
        if (cleared) return;
        if (timer->Dead) {
            timerList.erase(timerList.begin() + position);
            Release(*timer);
        }
    }
}

void TimerContainer::Clear() {
    cleared = true;
    for (const auto& timer : timerList) Release(*timer);
    timerList.clear();
}

void TimerContainer::Release(Timer& timer) {
    timer.container = nullptr;
    timer.Stop();
}

}  // namespace veltrane

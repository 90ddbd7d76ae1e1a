#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "reflect/object.h"

namespace veltrane {

class TimerContainer;

// A millisecond timer on real time. Make one with Make<Timer>: it registers in the shared container,
// which keeps it until it is dead.
class Timer : public Object {
public:
    static void Describe(Class<Timer>& type);

    // Dies after `loop` periods; 0 means never.
    Timer(int32_t periodMs, uint32_t loop, Action callback);

    // Starts afresh, even when dead.
    void ResetTimer(int32_t periodMs, uint32_t newLoop, Action newCallback);
    void Stop();
    uint32_t GetLoop() const { return loop; }

    bool Dead = false;
    int32_t MaxTime = 0;         // the period
    int32_t LeftTime = 0;        // until the next firing
    int32_t CallCount = 0;       // periods counted so far
    int32_t CallCountDelta = 0;  // periods counted at the last firing

private:
    friend class TimerContainer;

    void Update(int32_t nowMs);

    TimerContainer* container = nullptr;
    uint32_t loop = 0;
    int32_t lastUpdateInMs = 0;
    Action callback;
};

class TimerContainer {
public:
    // The one that timers register in. The boot component updates it each fixed step and clears it.
    static TimerContainer& Shared();

    TimerContainer() { timerList.reserve(100); }
    TimerContainer(const TimerContainer&) = delete;
    virtual ~TimerContainer() { Clear(); }

    void Add(Timer& timer);
    int32_t GetCount() const { return static_cast<int32_t>(timerList.size()); }
    // Newest first. A timer added meanwhile waits for the next pass; an exception of a callback is logged.
    virtual void Update();
    // Stops and drops every timer, and ends a running pass.
    void Clear();

private:
    static void Release(Timer& timer);

    std::vector<Ref<Timer>> timerList;
    bool cleared = false;  // since the running pass began
};

}  // namespace veltrane

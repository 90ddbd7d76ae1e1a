#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/logger.h"

namespace veltrane {
struct MethodInfo;
}

namespace veltrane::inline Engine {

// The lists behind the frame loop: who gets which callback, what waits and what is to be destroyed.
// Private to this module. Every walk survives whatever its callbacks do to the list.
class Scheduler {
public:
    static Scheduler& Get();

    void Enlist(Component& component);
    void Unlist(Component& component);
    void Unlist(Component& component, Component::Pass pass);
    void RunFirstFrames();

    // Components enlisted meanwhile wait for the next pass.
    template <class Visit>
    void RunPass(Component::Pass pass, Visit visit) {
        for (size_t index = 0, count = Tidy(pass); index < count; ++index) {
            if (Component* component = passes[pass].entries[index].component) {
                Guarded([&] { visit(*component); }, component);
            }
        }
    }

    void CallLater(Component& target, const MethodInfo& method, float seconds);
    void RunDelayedCalls();

    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void RunRoutines();

    void DestroyAtEndOfFrame(EngineObject& object) { doomed.emplace_back(object); }
    void KeepUntilEndOfFrame(EngineObject& object) { destroyed.emplace_back(object); }
    void RunDestruction();

private:
    struct PassList {
        struct Entry {
            Component* component;  // null once unlisted
            int order;
        };
        std::vector<Entry> entries;
        bool untidy = false;
    };
    struct DelayedCall {
        Handle<Component> target;
        const MethodInfo* method;
        float due;
    };
    struct RunningRoutine {
        const Component* owner;  // null once it has ended
        std::optional<Routine> routine;
        bool stepping = false;
    };

    // Closes the gaps, restores the order and gives the length.
    size_t Tidy(Component::Pass pass);
    static void Step(RunningRoutine& running);

    std::array<PassList, Component::passCount> passes;
    std::vector<Handle<Component>> awaitingFirstFrame;
    std::vector<DelayedCall> delayedCalls;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    std::vector<Handle<EngineObject>> doomed;
    std::vector<Ref<EngineObject>> destroyed;
};

}  // namespace veltrane::inline Engine

/*
 * Keeps the lists of components, delayed calls, routines and dying objects that the frame loop
 * works through. Callbacks may change these lists while they are walked, so entries are blanked
 * first and erased later, or a whole batch is moved out before it runs. A component goes through
 * Enlist twice: first to wait for its first frame, then, once started, to get a slot in each pass
 * it has not declined.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "base/never_destroyed.h"
#include "reflect/class_info.h"

namespace veltrane::inline Engine {

Scheduler& Scheduler::Get() { return NeverDestroyed<Scheduler>(); }

void Scheduler::Enlist(Component& component) {
    if (!component.started) {
        awaitingFirstFrame.emplace_back(component);
        return;
    }
    const int order = component.GetExecutionOrder();
    for (int pass = 0; pass < Component::passCount; ++pass) {
        if ((component.declinedPasses & (1 << pass)) || component.slots[pass] != Component::unlisted)
            continue;
        PassList& list = passes[pass];
        // With orders 0 and 5 listed, adding 3 makes the list untidy, while adding 5 or 7 does
        // not.
        list.untidy |= !list.entries.empty() && list.entries.back().order > order;
        component.slots[pass] = list.entries.size();
        list.entries.push_back({&component, order});
    }
}

void Scheduler::Unlist(Component& component) {
    for (int pass = 0; pass < Component::passCount; ++pass) Unlist(component, Component::Pass(pass));
}

void Scheduler::Unlist(Component& component, Component::Pass pass) {
    const uint32_t slot = std::exchange(component.slots[pass], Component::unlisted);
    if (slot == Component::unlisted) return;
    // Blanked, not erased: erasing would shift the entries behind it, and both their stored slots
    // and the index of a running RunPass would be off.
    passes[pass].entries[slot].component = nullptr;
    passes[pass].untidy = true;
}

size_t Scheduler::Tidy(Component::Pass pass) {
    auto& entries = passes[pass].entries;
    if (std::exchange(passes[pass].untidy, false)) {
        std::erase_if(entries, [](const PassList::Entry& entry) { return !entry.component; });
        if (!std::ranges::is_sorted(entries, {}, &PassList::Entry::order)) {
            std::ranges::stable_sort(entries, {}, &PassList::Entry::order);
        }
        // Erasing and sorting move entries, and Unlist finds them by slot. With slot 1 of four
        // gone, the components at 2 and 3 now belong to 1 and 2.
        for (uint32_t slot = 0; slot < entries.size(); ++slot) entries[slot].component->slots[pass] = slot;
    }
    return entries.size();
}

void Scheduler::RunFirstFrames() {
    while (!awaitingFirstFrame.empty()) {
        // What OnFirstFrame enlists lands in the emptied list and gets its turn in another round
        // of this same call.
        auto batch = std::exchange(awaitingFirstFrame, {});
        std::ranges::stable_sort(batch, {}, [](const Handle<Component>& component) {
            return component ? component->GetExecutionOrder() : 0;
        });
        for (const auto& handle : batch) {
            Component* component = handle.Get();
            // A component enlisted twice before its first frame is in the batch twice; the check
            // of started skips the second.
            if (!component || !component->running || component->started) continue;
            // Must be set before Enlist, which would otherwise put the component back among the
            // waiting.
            component->started = true;
            Enlist(*component);
            Guarded([&] { component->OnFirstFrame(); }, component);
        }
    }
}

void Scheduler::CallLater(Component& target, const MethodInfo& method, float seconds) {
    delayedCalls.push_back({target, &method, Time::GetTime() + seconds});
}

void Scheduler::RunDelayedCalls() {
    // Written as a negation so that a NaN due time counts as due and does not stay in the list
    // forever.
    const auto isDue = [](const DelayedCall& call) { return !(call.due > Time::GetTime()); };
    if (std::ranges::none_of(delayedCalls, isDue)) return;

    // Moved out before any call runs, so a call queued from here with no delay waits for the next
    // run. Calls run in the order they were queued, not by due time.
    std::vector<DelayedCall> due;
    std::ranges::copy_if(delayedCalls, back_inserter(due), isDue);
    std::erase_if(delayedCalls, isDue);
    for (const DelayedCall& call : due) {
        if (Object* target = call.target.Get())
            Guarded([&] { call.method->call(target, nullptr, nullptr); }, target);
    }
}

void Scheduler::StartRoutine(Component& owner, Routine routine) {
    routines.push_back(std::make_unique<RunningRoutine>(RunningRoutine{&owner, std::move(routine)}));
    // The reference outlives growth of the vector, as each routine has its own allocation; the
    // step may itself start more routines.
    Step(*routines.back());
}

void Scheduler::StopRoutines(const Component& owner) {
    for (size_t index = 0, count = routines.size(); index < count; ++index) {
        RunningRoutine& running = *routines[index];
        if (running.owner != &owner) continue;
        running.owner = nullptr;
        // One that is stopped from inside itself is released when it next waits.
        if (!running.stepping) running.routine.reset();
    }
}

void Scheduler::Step(RunningRoutine& running) {
    bool goesOn = false;
    running.stepping = true;
    // If the routine throws, goesOn stays false and the routine ends like one that has finished.
    Guarded([&] { goesOn = running.routine->KeepWaiting(); }, running.owner);
    running.stepping = false;
    if (!goesOn) running.owner = nullptr;
    if (!running.owner) running.routine.reset();
}

void Scheduler::RunRoutines() {
    // The count is taken beforehand, since StartRoutine has already stepped whatever is added
    // during the walk.
    for (size_t index = 0, count = routines.size(); index < count; ++index) {
        if (routines[index]->owner) Step(*routines[index]);
    }
    std::erase_if(routines, [](const auto& running) { return !running->owner; });
}

void Scheduler::RunDestruction() {
    while (!doomed.empty() || !destroyed.empty()) {
        for (const auto& object : std::exchange(doomed, {})) {
            if (object) object->DestroyNow();
        }
        // Not cleared in place: a destructor may destroy something else.
        const auto released = std::exchange(destroyed, {});
    }
}

}  // namespace veltrane::inline Engine

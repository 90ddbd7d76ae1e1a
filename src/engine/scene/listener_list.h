#pragma once

#include "base/callback.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

// An event of a widget as scripts see it: an object with `AddListener` and its kin. Each event type is a
// class of its own, so that it has a name:
//
//   struct ToggleEvent : ListenerList<ToggleEvent, bool> {};
//   const Ref<ToggleEvent> onValueChanged = Make<ToggleEvent>();
template <class Self, class... Args>
class ListenerList : public Object {
public:
    using Listener = Callback<void(Args...)>;

    static void Describe(Class<Self>& type) {
        type.template Method<&ListenerList::AddListener>("AddListener");
        type.template Method<&ListenerList::RemoveListener>("RemoveListener");
        type.template Method<&ListenerList::RemoveAllListeners>("RemoveAllListeners");
        type.template Method<&ListenerList::Invoke>("Invoke");
    }

    void AddListener(Listener listener) { listeners.Add(std::move(listener)); }
    void RemoveListener(Listener listener) { listeners.Remove(listener); }
    void RemoveAllListeners() { listeners.Clear(); }
    void Invoke(Args... args) const { listeners(args...); }

private:
    Event<Args...> listeners;
};

}  // namespace veltrane::inline Engine

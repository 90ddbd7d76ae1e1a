#pragma once

#include "base/callback.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

// An event of a widget as scripts see it: an object with `AddListener` and its kin. Each event type is a
// class of its own, so that it has a name, and names what it passes to its listeners:
//
//   struct ToggleEvent : ListenerList<ToggleEvent, bool> {
//       static constexpr const char* passes[] = {"isOn"};
//   };
//   const Ref<ToggleEvent> onValueChanged = Make<ToggleEvent>();
template <class Self, class... Args>
class ListenerList : public Object {
public:
    using Listener = Callback<void(Args...)>;

    static void Describe(Class<Self>& type) {
        if constexpr (requires { Self::passes; }) {
            static const std::string listener = detail::WithParameters("listener", Self::passes);
            DescribeWith(type, listener.c_str());
            type.template Method<&ListenerList::Invoke>("Invoke", Self::passes);
        } else {
            // An event that passes nothing.
            DescribeWith(type, "listener");
            type.template Method<&ListenerList::Invoke>("Invoke");
        }
    }

    void AddListener(Listener listener) { listeners.Add(std::move(listener)); }
    void RemoveListener(Listener listener) { listeners.Remove(listener); }
    void RemoveAllListeners() { listeners.Clear(); }
    void Invoke(Args... args) const { listeners(args...); }

private:
    static void DescribeWith(Class<Self>& type, const char* listener) {
        type.template Method<&ListenerList::AddListener>("AddListener", {listener});
        type.template Method<&ListenerList::RemoveListener>("RemoveListener", {listener});
        type.template Method<&ListenerList::RemoveAllListeners>("RemoveAllListeners");
    }

    Event<Args...> listeners;
};

}  // namespace veltrane::inline Engine

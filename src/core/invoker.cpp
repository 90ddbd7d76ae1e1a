#include "core/invoker.h"

#include <algorithm>

#include "reflect/class.h"

namespace veltrane {

void Invoker::Describe(Class<Invoker>& type) {
    type.Base<Component>();
    type.Method<&BeginInvoke>("BeginInvoke", {"object", "key", "delay", "callback"});
    type.Method<&EndInvoke>("EndInvoke", {"object", "key"});
    type.Method<&IsInvoking>("IsInvoking", {"object", "key"});
    type.Method<&AddDestroyInvoke>("AddDestroyInvoke", {"object", "callback"});
}

void Invoker::BeginInvoke(GameObject& object, const Key& key, float delay, Action callback) {
    if (key) EndInvoke(object, key);
    auto& invoker = object.GetOrAddComponent<Invoker>();
    invoker.elements.push_back({key, Time::GetRealtime() + delay, std::move(callback)});
    invoker.SetEnabled(true);
}

void Invoker::EndInvoke(GameObject& object, const Key& key) {
    auto* invoker = object.GetComponent<Invoker>();
    if (invoker) std::erase_if(invoker->elements, [&](const auto& element) { return element.Matches(key); });
}

bool Invoker::IsInvoking(GameObject& object, const Key& key) {
    const auto* invoker = object.GetComponent<Invoker>();
    return invoker &&
           std::ranges::any_of(invoker->elements, [&](const auto& element) { return element.Matches(key); });
}

void Invoker::AddDestroyInvoke(GameObject& object, Action callback) {
    object.GetOrAddComponent<Invoker>().destroyCallback.push_back(std::move(callback));
}

void Invoker::OnFrame() {
    if (elements.empty()) return SetEnabled(false);
    // When a callback shortens the list past the walk, the rest waits for the next frame.
    for (size_t position = elements.size(); position-- > 0 && position < elements.size();) {
        if (Time::GetRealtime() > elements[position].time) {
            const Action callback = std::move(elements[position].callback);
            elements.erase(elements.begin() + position);
            callback();
        }
    }
}

void Invoker::OnDestroy() {
    for (const Action& callback : std::exchange(destroyCallback, {})) Guarded(callback, this);
    destroyCallback.clear();
    elements.clear();
}

}  // namespace veltrane

#include "core/nice_invoker.h"

#include <algorithm>

#include "reflect/class.h"

namespace veltrane {

void NiceInvoker::Describe(Class<NiceInvoker>& type) {
    type.Base<Component>();
    type.Method<&Get>("Get", {"object"});
    type.Method<&NiceInvoker::SetCall>("SetCall", {"key", "callback"});
    type.Method<&NiceInvoker::Call>("Call", {"key", "delay"});
    type.Method<&NiceInvoker::CancelCall>("CancelCall", {"key"});
    type.Method<&NiceInvoker::CancelAllCall>("CancelAllCall");
    type.Method<&NiceInvoker::Clear>("Clear");
}

void NiceInvoker::SetCall(int32_t key, Action callback) {
    CancelCall(key);
    elements.push_back({key, std::move(callback)});
}

void NiceInvoker::Call(int32_t key, float delay) {
    const auto element = std::ranges::find(elements, key, &NiceInvokerElement::key);
    if (element == elements.end()) return Logger::Warning("不存在call：" + std::to_string(key));
    element->time = Time::GetRealtime() + delay;
    element->isEnabled = true;
    SetEnabled(true);
}

void NiceInvoker::CancelCall(int32_t key) {
    std::erase_if(elements, [key](const auto& element) { return element.key == key; });
}

void NiceInvoker::CancelAllCall() {
    for (auto& element : elements) element.isEnabled = false;
}

void NiceInvoker::OnFrame() {
    if (elements.empty()) return SetEnabled(false);
    const float now = Time::GetRealtime();
    // When a callback shortens the list past the walk, the rest waits for the next frame.
    for (size_t position = elements.size(); position-- > 0 && position < elements.size();) {
        auto& element = elements[position];
        if (element.isEnabled && element.time <= now) {
            element.isEnabled = false;
            element.callback();
        }
    }
}

}  // namespace veltrane

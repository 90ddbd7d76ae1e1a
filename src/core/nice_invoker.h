#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "engine/scene/game_object.h"

namespace veltrane {

// Delayed calls on real time that are registered once under a number and armed again and again.
class NiceInvoker : public Component {
public:
    static void Describe(Class<NiceInvoker>& type);

    // Adds one to an object that has none.
    static NiceInvoker& Get(GameObject& object) { return object.GetOrAddComponent<NiceInvoker>(); }

    // Registers, unarmed, in place of what the key had.
    void SetCall(int32_t key, Action callback);
    // Arms. The delay is in seconds.
    void Call(int32_t key, float delay);
    // Removes the registration.
    void CancelCall(int32_t key);
    // Disarms, but keeps the registrations.
    void CancelAllCall();
    void Clear() { elements.clear(); }

private:
    struct NiceInvokerElement {
        int32_t key;
        Action callback;
        bool isEnabled = false;
        float time = 0;
    };

    void OnFrame() override;
    void OnDestroy() override { Clear(); }

    std::vector<NiceInvokerElement> elements;
};

}  // namespace veltrane

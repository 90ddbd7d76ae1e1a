#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/scene/game_object.h"

namespace veltrane {

// One-shot calls after a delay in seconds of real time. They belong to a scene object: they wait while it
// is inactive and vanish with it.
class Invoker : public Component {
public:
    using Key = std::optional<std::string>;

    static void Describe(Class<Invoker>& type);

    // Replaces the pending call of that key, if there is a key.
    static void BeginInvoke(GameObject& object, const Key& key, float delay, Action callback);
    // In these two, no key stands for every call.
    static void EndInvoke(GameObject& object, const Key& key);
    static bool IsInvoking(GameObject& object, const Key& key);

    static void AddDestroyInvoke(GameObject& object, Action callback);

private:
    struct InvokerElement {
        Key key;
        float time;
        Action callback;

        bool Matches(const Key& wanted) const { return !wanted || key == wanted; }
    };

    void OnFrame() override;
    void OnDestroy() override;

    std::vector<InvokerElement> elements;
    std::vector<Action> destroyCallback;
};

}  // namespace veltrane

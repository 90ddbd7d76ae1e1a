#include "shell/boot/boot_scene.h"

#include <fmt/format.h>

#include "base/error.h"

namespace veltrane {

BootComponent& TheBootComponent(const std::vector<Ref<GameObject>>& objects) {
    std::vector<BootComponent*> found;
    for (const auto& object : objects) {
        if (object->IsActiveSelf()) object->GetComponentsInChildren(found);
    }
    std::erase_if(found, [](const BootComponent* component) { return !component->IsEnabled(); });
    if (found.empty()) {
        throw Error(fmt::format(
            R"(the boot scene "{}" has no active object with a root, which runs the boot)", bootSceneName));
    }
    if (found.size() > 1) {
        throw Error(fmt::format(
            R"(the boot scene "{}" has {} boot components, on "{}" and "{}", and each would run a boot; keep one)",
            bootSceneName, found.size(), found[0]->GetGameObject().GetName(),
            found[1]->GetGameObject().GetName()));
    }
    return *found.front();
}

}  // namespace veltrane

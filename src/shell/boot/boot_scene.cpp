#include "shell/boot/boot_scene.h"

#include <fmt/format.h>

#include "base/error.h"

namespace veltrane {

BootComponent& TheBootComponent(const std::vector<Ref<GameObject>>& objects,
                                const std::vector<Ref<GameObject>>& firstScene,
                                std::string_view firstSceneName) {
    const auto find = [](const std::vector<Ref<GameObject>>& scene) {
        std::vector<BootComponent*> found;
        for (const auto& object : scene) {
            if (object->IsActiveSelf()) object->GetComponentsInChildren(found);
        }
        std::erase_if(found, [](const BootComponent* component) { return !component->IsEnabled(); });
        return found;
    };
    std::vector<BootComponent*> found = find(objects);
    const std::vector<BootComponent*> inFirstScene = find(firstScene);
    if (found.empty()) {
        throw Error(fmt::format(
            R"(the boot scene "{}" has no active object with a root, which runs the boot)", bootSceneName));
    }
    if (!inFirstScene.empty()) {
        found.insert(found.end(), inFirstScene.begin(), inFirstScene.end());
        throw Error(fmt::format(
            R"(the boot scene "{}" and the first scene "{}" have {} boot components, on "{}" and "{}", and each )"
            "would run a boot; keep the one in the boot scene",
            bootSceneName, firstSceneName, found.size(), found[0]->GetGameObject().GetName(),
            found[1]->GetGameObject().GetName()));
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

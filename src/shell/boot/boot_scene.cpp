#include "shell/boot/boot_scene.h"

#include <fmt/format.h>

#include "base/error.h"
#include "shell/boot/logo.h"
#include "shell/boot/root_webgl.h"

namespace veltrane {

namespace {

template <class T>
std::vector<T*> FindEnabled(const std::vector<Ref<GameObject>>& scene) {
    std::vector<T*> found;
    for (const auto& object : scene) {
        if (object->IsActiveSelf()) object->GetComponentsInChildren(found);
    }
    std::erase_if(found, [](const T* component) { return !component->IsEnabled(); });
    return found;
}

}  // namespace

Logo& TheLogo(const std::vector<Ref<GameObject>>& firstScene, std::string_view firstSceneName) {
    const std::vector<Logo*> found = FindEnabled<Logo>(firstScene);
    if (!found.empty()) return *found.front();
    // Nothing else leaves the first scene, so the client would wait there for ever.
    if (!FindEnabled<BootComponent>(firstScene).empty()) {
        throw Error(
            fmt::format(R"(the first scene "{}" has a root in place of its Logo, which leads on to the )"
                        R"(boot scene "{}", where the root runs the boot)",
                        firstSceneName, bootSceneName));
    }
    throw Error(fmt::format(
        "the first scene \"{}\" has no Logo enabled on an active object, which leads on to the boot scene",
        firstSceneName));
}

BootComponent& TheBootComponent(const std::vector<Ref<GameObject>>& objects,
                                const std::vector<Ref<GameObject>>& firstScene,
                                std::string_view firstSceneName) {
    std::vector<BootComponent*> found = FindEnabled<BootComponent>(objects);
    const std::vector<BootComponent*> inFirstScene = FindEnabled<BootComponent>(firstScene);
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

void CheckBootPlatform(const BootComponent& component, bool isBrowser) {
    if (isBrowser || !dynamic_cast<const root_webgl*>(&component)) return;
    throw Error(fmt::format(
        R"(the boot scene "{}" has root_webgl on "{}", which runs the boot of the browser build alone; use )"
        "root, which runs the boot of every build and hands over to root_webgl in the browser",
        bootSceneName, component.GetGameObject().GetName()));
}

}  // namespace veltrane

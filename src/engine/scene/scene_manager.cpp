/*
 * Swaps one scene for the next and tells listeners about each stage. LoadScene only leaves a name,
 * which LoadRequestedScene takes out before loading, so that a request made during the load is
 * kept for the next call. Each event has its own Guarded, so a listener's std::exception stops
 * neither the load nor the later events.
 */
#include "engine/scene/scene_manager.h"

#include "engine/scene/scheduler.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Scene::Describe(Class<Scene>& type) { type.Field<&Scene::name>("name"); }

void Describe(Enum<LoadSceneMode>& type) { type.Names({"Single"}); }

void SceneManager::Describe(Class<SceneManager>& type) {
    type.Method<&LoadScene>("LoadScene", {"sceneName"});
    type.Method<&GetActiveScene>("GetActiveScene");
    type.Event<&sceneUnloaded>("sceneUnloaded", {"scene"});
    type.Event<&activeSceneChanged>("activeSceneChanged", {"previous", "next"});
    type.Event<&sceneLoaded>("sceneLoaded", {"scene", "mode"});
}

void SceneManager::LoadSceneNow(const std::string& name) {
    // Comes first because it may throw: the old roots and the active name are then still
    // untouched.
    const auto roots = builder(name);

    for (const auto& root : GameObject::GetRoots()) {
        if (!root->IsKeptAcrossScenes()) root->Destroy();
    }
    Scheduler::Get().RunDestruction();
    const Scene old = std::exchange(active, {name});
    if (!old.name.empty()) Guarded([&] { sceneUnloaded(old); });

    GameObject::EnterScene(roots);
    Guarded([&] { activeSceneChanged(old, active); });
    Guarded([&] { sceneLoaded(active, LoadSceneMode::Single); });
}

void SceneManager::LoadRequestedScene() {
    if (const auto name = std::exchange(requested, std::nullopt)) Guarded([&] { LoadSceneNow(*name); });
}

}  // namespace veltrane::inline Engine

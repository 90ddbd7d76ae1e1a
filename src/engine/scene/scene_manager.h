#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

struct Scene {
    static void Describe(Class<Scene>& type);

    std::string name;
};

// One scene is loaded at a time.
enum class LoadSceneMode { Single };
void Describe(Enum<LoadSceneMode>& type);

class SceneManager {
public:
    static void Describe(Class<SceneManager>& type);

    // Builds the top-level objects of the named scene outside the present one; throws when it cannot.
    using Builder = Callback<std::vector<Ref<GameObject>>(const std::string& name)>;
    static void SetBuilder(Builder value) { builder = std::move(value); }

    // At the end of the frame; the last request wins. The old scene is destroyed before the components
    // of the new one are created. A scene that cannot be built is logged, and the old one stays.
    static void LoadScene(std::string name) { requested = std::move(name); }
    // At once, for the first scene. Throws when it cannot be built.
    static void LoadSceneNow(const std::string& name);
    // The top-level objects of the named scene, outside every scene, where none of their components is
    // created: what a load would bring, for a check ahead of it. Throws when it cannot be built.
    static std::vector<Ref<GameObject>> Build(const std::string& name) { return builder(name); }
    static Scene GetActiveScene() { return active; }

    static inline Event<Scene> sceneUnloaded;
    static inline Event<Scene, Scene> activeSceneChanged;
    static inline Event<Scene, LoadSceneMode> sceneLoaded;

private:
    friend class FrameLoop;

    static void LoadRequestedScene();

    static inline Builder builder;
    static inline std::optional<std::string> requested;
    static inline Scene active;
};

}  // namespace veltrane::inline Engine

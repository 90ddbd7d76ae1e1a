#pragma once

#include <string>
#include <string_view>

#include "engine/content/asset_bundle.h"

namespace veltrane::inline Engine {

// What is built into the install: the bundle "builtin.ab". Its first entry is the splash scene.
class BuiltinResources {
public:
    // Loads the bundle, in place of an earlier one, and keeps it until shutdown. Throws when it cannot.
    // `file` is what faults in its content are reported against.
    static void Install(Ref<AssetBundle> bundle, std::string file = "builtin.ab");
    static const std::string& GetFile();

    // By file name without folder and extension ("outputPanel"), or by path, in any case. Null when there is
    // no such resource, or nothing is installed.
    static EngineObject* Load(std::string_view name, const ClassInfo& type);
    template <class T>
    static T* Load(std::string_view name) {
        return static_cast<T*>(Load(name, ClassOf<T>()));
    }

    // The name to give the scene manager at start-up. Throws when there is none.
    static std::string GetFirstScene();
};

}  // namespace veltrane::inline Engine

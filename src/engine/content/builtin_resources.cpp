/*
 * Keeps one loaded bundle for the whole process and finds its assets by short name. Install has to
 * come first: before it, Load gives null and GetFirstScene throws.
 */
#include "engine/content/builtin_resources.h"

#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"

namespace veltrane::inline Engine {
namespace {

struct Installed {
    Installed() {
        // The holder itself is never destroyed, so the bundle is unloaded at the shutdown stage
        // instead.
        FrameLoop::Add(Stage::Shutdown, [this] { Clear(); });
    }

    void Clear() {
        if (bundle) std::exchange(bundle, nullptr)->Unload();
        paths.clear();
    }

    Ref<AssetBundle> bundle;
    std::vector<std::string> paths;
    std::string file;
};

}  // namespace

void BuiltinResources::Install(Ref<AssetBundle> bundle, std::string file) {
    // Loading comes before Clear, so a bundle that fails to load throws here and leaves the
    // installed one in place.
    bundle->LoadNow();
    Installed& installed = NeverDestroyed<Installed>();
    installed.Clear();
    installed.paths = bundle->GetPaths();
    installed.bundle = std::move(bundle);
    installed.file = std::move(file);
}

const std::string& BuiltinResources::GetFile() { return NeverDestroyed<Installed>().file; }

EngineObject* BuiltinResources::Load(std::string_view name, const ClassInfo& type) {
    const Installed& installed = NeverDestroyed<Installed>();
    for (const std::string& path : installed.paths) {
        if (!IsShortNameOf(name, path)) continue;
        // Paths may share a short name, so one without an object of the wanted type does not end
        // the search.
        if (EngineObject* found = installed.bundle->Load(path, type)) return found;
    }
    return nullptr;
}

std::string BuiltinResources::GetFirstScene() {
    const Installed& installed = NeverDestroyed<Installed>();
    if (!installed.bundle || !installed.bundle->IsSceneBundle())
        throw Error("the built-in bundle does not begin with a scene");
    // A scene bundle is recognised by its first entry, so the first path is a scene.
    return AssetNameOf(installed.paths.front());
}

}  // namespace veltrane::inline Engine

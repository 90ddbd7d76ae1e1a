#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/descriptor_io.h"
#include "engine/content/bundle/asset_draft.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

class BundleArchive;
class DecodeJob;

// What a load does about a reference to an asset that no loaded bundle holds.
enum class MissingAssets {
    Fail,
    // For a bundle that loads ahead of a dependency, as one of a cycle must. The field stays empty and is
    // filled in when the asset arrives.
    Await,
};

// A set of assets that are loaded and unloaded together. Once it is loaded, other bundles' layouts find its
// assets and the scene manager its scenes, and it keeps no file open. For the main thread only.
//
//   const Ref<AssetBundle> bundle = AssetBundle::Open(file);
//   bundle->BeginLoad(priority);
//   co_await *bundle;
//   if (!bundle->GetError()) Use(bundle->GetMainObject());
//
// Assets are named by their content path ("ui/Shop.prefab") in any case.
class AssetBundle final : public Object {
public:
    // Read the list of entries, and load a bundle of scenes at once. Throw when that fails.
    static Ref<AssetBundle> Open(const std::filesystem::path& file, size_t offset = bundlePrefixSize);
    // A file opened already, named `file` in messages.
    static Ref<AssetBundle> Open(Descriptor opened, const std::filesystem::path& file,
                                 size_t offset = bundlePrefixSize);
    static Ref<AssetBundle> OpenMemory(std::string bytes, size_t offset = bundlePrefixSize);

    // Among all loaded bundles, the latest first. Throws when none has such an asset.
    static EngineObject& FindLoaded(const std::string& path, const ClassInfo& type);

    ~AssetBundle() override;

    // Reads and decodes every entry on other threads, higher priorities first. Only the first call counts.
    void BeginLoad(int32_t priority, MissingAssets missing = MissingAssets::Fail);
    // Makes the objects once the decoding is done. False when no load is running any more.
    bool KeepWaiting();
    // From 0 to 1.
    float GetProgress() const;
    // Why the load failed, with the file and the place in it. A failed bundle holds nothing.
    const std::optional<std::string>& GetError() const { return error; }
    // In place of BeginLoad, on this thread. Throws when it fails.
    void LoadNow();

    // Destroys every object that came out of the bundle, and abandons a running load.
    void Unload();

    bool IsSceneBundle() const { return isSceneBundle; }
    bool Contains(std::string_view path) const;
    // In the order stored, lower-cased.
    std::vector<std::string> GetPaths() const;

    // These give null before the load has ended, and when there is no such object.
    EngineObject* GetMainObject() const;
    EngineObject* Load(std::string_view path, const ClassInfo& type = ClassOf<EngineObject>()) const;
    template <class T>
    T* Load(std::string_view path) const {
        return static_cast<T*>(Load(path, ClassOf<T>()));
    }

private:
    struct Entry {
        std::string name;
        std::vector<Ref<EngineObject>> objects;
        std::unique_ptr<AssetDraft> draft;  // kept by scenes, and while a reference is awaited
    };

    explicit AssetBundle(std::unique_ptr<BundleArchive> archive);
    static Ref<AssetBundle> FromArchive(std::unique_ptr<BundleArchive> archive);
    static std::vector<Ref<GameObject>> BuildScene(const std::string& name);

    void Finish();
    void Link();
    EngineObject* Resolve(const std::string& path, const ClassInfo& type) const;
    void Publish();
    void Withdraw();

    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> indexByName;
    std::shared_ptr<DecodeJob> job;  // until the load has ended
    std::optional<std::string> error;
    MissingAssets missingAssets = MissingAssets::Fail;
    bool isSceneBundle = false;
    bool begun = false;
};

}  // namespace veltrane::inline Engine

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {
class AssetBundle;
}

namespace veltrane {

struct ResInfo;

// A catalogue entry in memory: a bundle with its main object, or a raw file's bytes. The first request that
// names the entry makes it. Once released it is never loaded again; the next request makes a new one.
class Asset final : public Object {
public:
    static void Describe(Class<Asset>& type);

    explicit Asset(std::shared_ptr<ResInfo> info) : info(std::move(info)) {}

    // The catalogue key.
    const std::string& GetPath() const;
    bool IsLoaded() const { return loaded; }
    // The main object; null for a raw file and for a bundle of scenes.
    EngineObject* GetSource() const { return source.Get(); }
    // Null when it is of another kind.
    template <class T>
    T* GetSourceAs() const {
        return dynamic_cast<T*>(GetSource());
    }
    const Bytes& GetBytes() const { return bytes; }
    float GetCollectTime() const { return collectTime; }
    std::string ToString() const override;

    // Objects of the bundle by content path, in any case. A miss is logged and gives null.
    EngineObject* Load(const std::string& key) const;
    EngineObject* LoadSubAsset(const std::string& key, const ClassInfo& type) const;
    bool Contains(const std::string& key) const;

    // A copy of the main object, or an empty object of that name when it is no template. Null without one.
    // The asset is not collected while the new object lives.
    GameObject* Instantiate(Transform* parent, bool worldPositionStay);
    GameObject* InstantiateWithPos(Transform* parent, Vector3 position);
    // Counts any object as such an instance.
    void AddLinkObject(GameObject* target) { refList.emplace_back(target); }
    void RemoveLinkObject(GameObject* target);
    void DestroyLinkedGameObject();
    GameObject* GetLinkedGameObject(const std::optional<std::string>& name) const;
    void ReleaseImmediate(bool destroy);

    // False keeps it through collection passes.
    bool autoCollect = true;
    // False keeps it, once loaded, through the full clean-up.
    bool isUnloadAble = true;

    // The rest is for the loader.
    ResInfo& GetInfo() const { return *info; }
    bool IsReleased() const { return released; }
    const std::vector<Asset*>& GetDependants() const { return dependants; }
    std::vector<Asset*> GetDependencies() const;
    // One link of every cycle has to be told so; the asset does not wait for that dependency.
    void DependOn(Asset& dependency, bool closesCycle);
    bool IsDependencyReady() const;
    bool HasUnloadedDependency() const;
    void Fill(Ref<AssetBundle> bundle, Bytes content);
    void ResetCollect() { collectTime = -1; }
    // True when it has been idle for `seconds` since a call first found it so.
    bool Collect(float seconds);
    void DropDependencies();
    void Unload();

private:
    struct Dependency {
        Asset* asset;
        bool closesCycle;
    };

    GameObject* AddInstance(GameObject& instance);

    const std::shared_ptr<ResInfo> info;  // keeps its catalogue alive
    Ref<AssetBundle> assetBundle;
    Ref<EngineObject> source;
    Bytes bytes;
    // Links run both ways, and only between assets of the loader's table.
    std::vector<Dependency> dependencies;
    std::vector<Asset*> dependants;
    std::vector<Handle<GameObject>> refList;
    float collectTime = -1;  // real time; -1 until a collection pass finds it idle
    bool loaded = false;
    bool released = false;
};

}  // namespace veltrane

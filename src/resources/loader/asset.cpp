/*
 * Keeps one catalogue entry in memory, from Fill, which stores its bundle or bytes and marks it
 * loaded, to Unload, which marks it released. In between it makes copies of the main object and
 * records them in refList, where a live one holds off collection. Links to other assets are plain
 * pointers stored at both ends, so the two ends have to change together. A release goes through
 * the loader, which takes the asset out of its queues and its table before it calls Unload.
 */
#include "resources/loader/asset.h"

#include <algorithm>

#include "engine/content/asset_bundle.h"
#include "engine/content/graphics/material.h"
#include "engine/content/graphics/shader.h"
#include "engine/content/graphics/texture.h"
#include "engine/content/media/audio_clip.h"
#include "engine/content/text_asset.h"
#include "reflect/class.h"
#include "resources/catalogue/catalogue.h"
#include "resources/loader/live_instances.h"
#include "resources/res_loader.h"

namespace veltrane {

void Asset::Describe(Class<Asset>& type) {
    type.Property<&Asset::GetPath>("path");
    type.Property<&Asset::GetSource>("source");
    type.Property<&Asset::IsLoaded>("loaded");
    type.Property<&Asset::GetBytes>("bytes");
    type.Property<&Asset::GetSourceAs<Material>>("material");
    type.Property<&Asset::GetSourceAs<Shader>>("shader");
    type.Property<&Asset::GetSourceAs<Texture2D>>("texture");
    type.Property<&Asset::GetSourceAs<AudioClip>>("audioClip");
    type.Property<&Asset::GetSourceAs<TextAsset>>("textAsset");
    type.Property<&Asset::GetSourceAs<GameObject>>("gameObject");
    type.Property<&Asset::GetCollectTime>("CollectTime");
    type.Field<&Asset::autoCollect>("autoCollect");
    type.Method<&Asset::Load>("Load", {"key"});
    type.Method<&Asset::LoadSubAsset>("LoadSubAsset", {"key", "type"});
    type.Method<&Asset::Contains>("Contains", {"key"});
    type.Method<&Asset::Instantiate>("Instantiate", {"parent", "worldPositionStay"});
    type.Method<&Asset::InstantiateWithPos>("InstantiateWithPos", {"parent", "position"});
    type.Method<&Asset::AddLinkObject>("AddLinkObject", {"target"});
    type.Method<&Asset::RemoveLinkObject>("RemoveLinkObject", {"target"});
    type.Method<&Asset::DestroyLinkedGameObject>("DestroyLinkedGameObject");
    type.Method<&Asset::GetLinkedGameObject>("GetLinkedGameObject", {"name"});
    type.Method<&Asset::ReleaseImmediate>("ReleaseImmediate", {"destroy"});
    type.Method<&Asset::ToString>("ToString");
}

const std::string& Asset::GetPath() const { return info->url; }

std::string Asset::ToString() const { return "path:" + GetPath(); }

EngineObject* Asset::Load(const std::string& key) const { return LoadSubAsset(key, ClassOf<EngineObject>()); }

EngineObject* Asset::LoadSubAsset(const std::string& key, const ClassInfo& type) const {
    // Without a bundle, as before loading or for a raw file, the result is null and nothing is
    // logged; the warning is for a key that the bundle does not have.
    if (!assetBundle) return nullptr;
    EngineObject* found = assetBundle->Load(key, type);
    if (!found) Logger::Warning("path:" + key + " 403");
    return found;
}

bool Asset::Contains(const std::string& key) const { return assetBundle && assetBundle->Contains(key); }

GameObject* Asset::Instantiate(Transform* parent, bool worldPositionStay) {
    if (!source) return nullptr;
    if (const auto* original = GetSourceAs<GameObject>())
        return AddInstance(GameObject::Instantiate(*original, parent, worldPositionStay));

    // The main object is of another kind, a texture for instance, so the copy is an empty object
    // that AddInstance then names after it.
    GameObject& instance = GameObject::Create("");
    if (parent) instance.GetTransform().SetParent(parent, worldPositionStay);
    return AddInstance(instance);
}

GameObject* Asset::InstantiateWithPos(Transform* parent, Vector3 position) {
    if (const auto* original = GetSourceAs<GameObject>())
        return AddInstance(GameObject::InstantiateAt(*original, position, Quaternion(), parent));

    GameObject* instance = Instantiate(parent, true);
    if (instance && parent) instance->GetTransform().SetPosition(position);
    return instance;
}

GameObject* Asset::AddInstance(GameObject& instance) {
    // A component of the copy may have released this asset while it was created.
    if (source) instance.SetName(source->GetName());
    AddLinkObject(&instance);
    return &instance;
}

void Asset::RemoveLinkObject(GameObject* target) {
    // Takes out the first match only. AddLinkObject does not look for duplicates, so an object
    // linked twice needs two removals before it stops counting.
    const auto found = std::find(refList.begin(), refList.end(), target);
    if (found != refList.end()) refList.erase(found);
}

void Asset::DestroyLinkedGameObject() {
    // The list is emptied before the loop, so that whatever Destroy sets off can link or unlink
    // objects without upsetting the iteration.
    for (const Handle<GameObject>& instance : std::exchange(refList, {})) {
        if (instance) instance->Destroy();
    }
}

GameObject* Asset::GetLinkedGameObject(const std::optional<std::string>& name) const {
    for (const Handle<GameObject>& instance : refList) {
        // The first live match in link order wins. An absent name equals no string and so gives
        // null.
        if (instance && instance->GetName() == name) return instance.Get();
    }
    return nullptr;
}

void Asset::ReleaseImmediate(bool destroy) {
    // The instances go first, since Unload clears the list that finds them. The release may drop
    // the last reference to this asset, so no member may be touched after it.
    if (destroy) DestroyLinkedGameObject();
    ResLoader::ReleaseAsset(*this);
}

std::vector<Asset*> Asset::GetDependencies() const {
    std::vector<Asset*> assets;
    for (const Dependency& link : dependencies) assets.push_back(link.asset);
    return assets;
}

void Asset::DependOn(Asset& dependency, bool closesCycle) {
    // A link to itself would make the asset its own dependant, and Collect turns down whatever has
    // dependants.
    if (&dependency == this) return;
    const auto known = std::ranges::find(dependencies, &dependency, &Dependency::asset);
    if (known != dependencies.end()) {
        // The flag is only ever raised. A later walk that starts elsewhere may meet the same link
        // without closing a cycle there, and clearing the flag would leave the assets of the cycle
        // waiting for each other.
        known->closesCycle |= closesCycle;
        return;
    }
    dependencies.push_back({&dependency, closesCycle});
    dependency.dependants.push_back(this);
}

// Say A needs B and B needs A, and the walk began at A: the link from B to A closes the cycle. B
// is then ready while A is still unloaded, and A becomes ready once B is loaded.
bool Asset::IsDependencyReady() const {
    return std::ranges::all_of(dependencies,
                               [](Dependency link) { return link.asset->loaded || link.closesCycle; });
}

bool Asset::HasUnloadedDependency() const {
    // Links that close a cycle count here too, unlike in IsDependencyReady.
    return std::ranges::any_of(dependencies, [](Dependency link) { return !link.asset->loaded; });
}

void Asset::Fill(Ref<AssetBundle> bundle, Bytes content) {
    assetBundle = std::move(bundle);
    // A bundle of scenes is not asked for a main object, so the source stays null, as it does
    // without a bundle.
    if (assetBundle && !assetBundle->IsSceneBundle()) source = assetBundle->GetMainObject();
    bytes = std::move(content);
    loaded = true;
}

bool Asset::Collect(float seconds) {
    // The instance check also trims destroyed objects from the head of refList, so it changes the
    // list even when the answer is false.
    if (info->operatingCount > 0 || !loaded || HasLiveInstance(refList)) return false;
    if (!autoCollect || !dependants.empty()) return false;
    const float now = Time::GetRealtime();
    // The first idle call starts the clock. With 10 seconds and a first idle call at 100, the
    // answer is false until 110; with 0 seconds it is true at once. ResetCollect stops the clock
    // again.
    if (collectTime < 0) collectTime = now;
    return now >= collectTime + seconds;
}

void Asset::DropDependencies() {
    // Clears both ends of the links to what this asset needs. Links from assets that need this one
    // stay.
    for (const Dependency& link : std::exchange(dependencies, {})) std::erase(link.asset->dependants, this);
}

void Asset::Unload() {
    DropDependencies();
    std::string lines;
    for (Asset* dependant : std::exchange(dependants, {})) {
        // The dependants hold plain pointers to this asset, which would dangle once it is gone.
        std::erase_if(dependant->dependencies, [this](Dependency link) { return link.asset == this; });
        lines += "asset:" + dependant->GetPath() + "\n";
    }
    if (loaded && !lines.empty())
        Logger::Warning("destroy a linked res ,please check。 path:" + GetPath() + "\n" + lines);

    refList.clear();
    source = nullptr;
    loaded = false;
    released = true;
    // Comes last, when the asset already reads as released and has let go of the main object.
    if (const Ref<AssetBundle> bundle = std::move(assetBundle)) bundle->Unload();
}

}  // namespace veltrane

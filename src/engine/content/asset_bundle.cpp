/*
 * Loads a bundle in steps: opening lists the entries, a DecodeJob turns them into drafts, and
 * Finish makes objects from the drafts, links their references and publishes the bundle. Published
 * bundles are entered in process-wide lists, through which references, scenes and FindLoaded reach
 * them. A bundle with unresolved references waits in one of these lists and is linked again
 * whenever another is published. Unload takes the bundle out of the lists before it destroys the
 * objects.
 */
#include "engine/content/asset_bundle.h"

#include <algorithm>

#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/content/bundle/bundle_archive.h"
#include "engine/content/bundle/decode_job.h"
#include "engine/content/layout/layout_draft.h"
#include "engine/scene/scene_manager.h"

namespace veltrane::inline Engine {
namespace {

// Every list is in the order of loading.
struct LoadedBundles {
    // Several bundles may hold the same name, and the last in the list is the one used. A name
    // without holders has no list at all.
    std::unordered_map<std::string, std::vector<AssetBundle*>> byEntryName;
    std::vector<AssetBundle*> withScenes;
    std::vector<AssetBundle*> awaiting;
};

LoadedBundles& Loaded() { return NeverDestroyed<LoadedBundles>(); }

}  // namespace

Ref<AssetBundle> AssetBundle::Open(const std::filesystem::path& file, size_t offset) {
    return FromArchive(BundleArchive::OpenFile(file, offset));
}

Ref<AssetBundle> AssetBundle::Open(Descriptor opened, const std::filesystem::path& file, size_t offset) {
    return FromArchive(BundleArchive::OpenFile(std::move(opened), file, offset));
}

Ref<AssetBundle> AssetBundle::OpenMemory(std::string bytes, size_t offset) {
    return FromArchive(BundleArchive::OpenMemory(std::move(bytes), offset));
}

Ref<AssetBundle> AssetBundle::FromArchive(std::unique_ptr<BundleArchive> archive) {
    const Ref<AssetBundle> bundle = new AssetBundle(std::move(archive));
    // Scenes are loaded here on the calling thread, so a failure is thrown out of Open.
    if (bundle->isSceneBundle) bundle->LoadNow();
    return bundle;
}

AssetBundle::AssetBundle(std::unique_ptr<BundleArchive> archive) {
    for (const BundleArchive::Entry& entry : archive->GetEntries()) {
        // The size before the push is the new entry's index. When a name occurs twice, emplace
        // keeps the first, and lookups by name never reach the second.
        indexByName.emplace(entry.name, entries.size());
        entries.push_back({entry.name});
    }
    // The first entry alone decides the kind of the whole bundle.
    isSceneBundle = !entries.empty() && IsScenePath(entries.front().name);
    job = std::make_shared<DecodeJob>(std::move(archive));
}

AssetBundle::~AssetBundle() { Withdraw(); }

void AssetBundle::BeginLoad(int32_t priority, MissingAssets missing) {
    // The job is gone once a load has ended or the bundle was unloaded, so a late call does
    // nothing.
    if (!job || std::exchange(begun, true)) return;
    missingAssets = missing;
    DecodeJob::Queue(job, priority);
}

bool AssetBundle::KeepWaiting() {
    if (!job || !begun) return false;
    if (!job->IsDone()) return true;
    // The poll that sees the job done makes the objects itself, which keeps their creation on the
    // caller's thread. Without polling, a background load never completes.
    Finish();
    return false;
}

float AssetBundle::GetProgress() const { return job ? job->GetProgress() : 1; }

void AssetBundle::LoadNow() {
    // With no job left there is nothing to run, but the error of an earlier failure is thrown
    // again.
    if (job) {
        if (std::exchange(begun, true)) throw Error("the bundle is already loading in the background");
        job->Run();
        Finish();
    }
    if (error) throw Error(*error);
}

void AssetBundle::Finish() {
    try {
        // The job is let go before its drafts are taken, so the load counts as ended even if that
        // throws.
        auto drafts = std::exchange(job, nullptr)->TakeDrafts();
        for (size_t index = 0; index < entries.size(); ++index) {
            entries[index].draft = std::move(drafts[index]);
            entries[index].objects = entries[index].draft->Create();
        }
        // Linking waits until every entry has its objects, because entries may refer to each other
        // in either order.
        Link();
    } catch (const std::exception& failure) {
        error = failure.what();
        // Destroys the objects made so far. Publish is skipped, so no other bundle ever finds
        // them.
        Unload();
        return;
    }
    Publish();
}

void AssetBundle::Link() {
    // Linking can run many times for one bundle; leaving the list first keeps it from being
    // entered twice.
    std::erase(Loaded().awaiting, this);
    bool anyAwaited = false;
    for (Entry& entry : entries) {
        // An entry without a draft is fully linked. Scenes keep theirs, as BuildScene needs it and
        // resolves their references then.
        if (!entry.draft || IsScenePath(entry.name)) continue;
        bool awaited = false;
        entry.draft->Link([&](const std::string& path, const ClassInfo& type) {
            EngineObject* asset = Resolve(path, type);
            awaited |= !asset;
            return asset;
        });
        // One awaited reference keeps the whole draft, and the next Link goes through all its
        // references again.
        if (!awaited) entry.draft = nullptr;
        anyAwaited |= awaited;
    }
    if (anyAwaited) Loaded().awaiting.push_back(this);
}

EngineObject* AssetBundle::Resolve(const std::string& path, const ClassInfo& type) const {
    if (EngineObject* own = Load(path, type)) return own;
    const bool isLoaded = Contains(path) || Loaded().byEntryName.contains(BundleEntryName(path));
    // Waiting makes sense only while the name itself is unknown. If a bundle has the name but not
    // the wanted type, the search goes on to FindLoaded, which can throw.
    if (!isLoaded && missingAssets == MissingAssets::Await) return nullptr;
    return &FindLoaded(path, type);
}

EngineObject& AssetBundle::FindLoaded(const std::string& path, const ClassInfo& type) {
    const auto holders = Loaded().byEntryName.find(BundleEntryName(path));
    EngineObject* asset =
        holders == Loaded().byEntryName.end() ? nullptr : holders->second.back()->Load(path, type);
    if (!asset) throw Error(fmt::format("no loaded bundle has the {} \"{}\"", type.ShortName(), path));
    return *asset;
}

void AssetBundle::Publish() {
    for (const auto& [name, index] : indexByName) Loaded().byEntryName[name].push_back(this);
    if (isSceneBundle) {
        Loaded().withScenes.push_back(this);
        SceneManager::SetBuilder(&BuildScene);
    }
    // Walks a copy, because Link takes bundles out of the awaiting list and may add them again.
    // This bundle was linked just before, in Finish.
    for (AssetBundle* other : std::vector(Loaded().awaiting)) {
        if (other != this) Guarded([&] { other->Link(); });
    }
}

void AssetBundle::Withdraw() {
    if (job) std::exchange(job, nullptr)->Abandon();
    LoadedBundles& loaded = Loaded();
    for (const auto& [name, index] : indexByName) {
        const auto holders = loaded.byEntryName.find(name);
        // A bundle that failed or was never loaded has not been published, so its names may be
        // missing here.
        if (holders == loaded.byEntryName.end()) continue;
        std::erase(holders->second, this);
        // FindLoaded takes the last holder without a check and Resolve takes a listed name as
        // loaded, so an empty list must not remain.
        if (holders->second.empty()) loaded.byEntryName.erase(holders);
    }
    std::erase(loaded.withScenes, this);
    std::erase(loaded.awaiting, this);
}

void AssetBundle::Unload() {
    // Must come before the names are cleared, since it uses them to find the lists this bundle is
    // in.
    Withdraw();
    indexByName.clear();
    // The entries are moved out first, so code that runs during the destruction finds the bundle
    // already empty.
    for (const Entry& entry : std::exchange(entries, {})) {
        for (const auto& object : entry.objects) object->DestroyNow();
    }
}

std::vector<Ref<GameObject>> AssetBundle::BuildScene(const std::string& name) {
    const auto& bundles = Loaded().withScenes;
    // Goes backwards, so of two scenes with the same name the one loaded last is built.
    for (auto latest = bundles.rbegin(); latest != bundles.rend(); ++latest) {
        const AssetBundle& bundle = **latest;
        for (const Entry& entry : bundle.entries) {
            if (!IsScenePath(entry.name) || !IsShortNameOf(name, ContentPathOf(entry.name))) continue;
            // References are resolved at this point and not when the bundle was opened. Scene
            // bundles never go through BeginLoad and keep MissingAssets::Fail, so the bundles a
            // scene needs must be loaded before it is built.
            return static_cast<SceneDraft&>(*entry.draft)
                .Build([&](const std::string& path, const ClassInfo& type) {
                    return bundle.Resolve(path, type);
                });
        }
    }
    throw Error("no loaded bundle has the scene \"" + name + "\"");
}

bool AssetBundle::Contains(std::string_view path) const {
    return indexByName.contains(BundleEntryName(path));
}

std::vector<std::string> AssetBundle::GetPaths() const {
    std::vector<std::string> paths;
    for (const Entry& entry : entries) paths.emplace_back(ContentPathOf(entry.name));
    return paths;
}

EngineObject* AssetBundle::GetMainObject() const {
    return entries.empty() || entries.front().objects.empty() ? nullptr
                                                              : entries.front().objects.front().Get();
}

EngineObject* AssetBundle::Load(std::string_view path, const ClassInfo& type) const {
    const auto found = indexByName.find(BundleEntryName(path));
    if (found == indexByName.end()) return nullptr;
    for (const auto& object : entries[found->second].objects) {
        // An entry can hold several objects; the first that is of the type or derives from it is
        // taken.
        if (object && object->GetClass().IsA(type)) return object.Get();
    }
    return nullptr;
}

}  // namespace veltrane::inline Engine

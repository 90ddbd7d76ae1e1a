/*
 * Turns catalogue keys into the assets they need, dependencies included, and reports how far
 * loading them has come. Forget empties the lists, and AddWithDependencies fills them again for
 * one key at a time. Each asset reached is held by reference in allAssets, which keeps the plain
 * pointers in requestList and requestHash valid even after the loader has released it. Progress is
 * not counted up but read from the assets and their entries at each call.
 */
#include "resources/loader/asset_request.h"

#include <algorithm>

#include "reflect/class.h"
#include "resources/loader/loader_state.h"

namespace veltrane {
namespace {

Asset* FindOrMakeAsset(const std::string& key) {
    LoaderState& state = LoaderState::Get();
    if (Asset* known = state.assets.Find(key)) {
        // Being asked for restarts the idle clock; otherwise a collection pass could take an asset
        // that had long been idle.
        known->ResetCollect();
        return known;
    }
    ResInfo* entry = state.FindEntry(key);
    if (!entry) return nullptr;
    // This pointer shares ownership of the whole catalogue but points at the one entry, so nothing
    // is copied and the entry lives as long as the asset.
    const Ref<Asset> made = Make<Asset>(std::shared_ptr<ResInfo>(state.catalogue, entry));
    state.assets.Add(*made);
    // The table now holds a reference, so the plain pointer outlives the local one.
    return made.Get();
}

}  // namespace

void AssetRequest::Describe(Class<AssetRequest>& type) {
    type.Base<RequestBase>();
    type.Property<&AssetRequest::GetMainAsset>("mainAsset");
    type.Property<&AssetRequest::HasDownloadAsset>("hasDownloadAsset");
    type.Field<&AssetRequest::multiLoad>("multiLoad");
    type.Method<&AssetRequest::ToString>("ToString");
}

AssetRequest::AssetRequest(AssetPriority priority, std::vector<std::string> paths, bool multiLoad)
    : RequestBase(priority, std::move(paths)), multiLoad(multiLoad) {
    // Called from this body because the overrides of this class cannot be reached while the base
    // is under construction.
    Build();
}

void AssetRequest::Forget() {
    allAssets.clear();
    requestList.clear();
    requestHash.Clear();
    requestHash.Reserve(paths.size());
    mainAsset = nullptr;
    releaseCountAtBuild = LoaderState::Get().releaseCount;
    LoaderState::Get().assets.Reserve(paths.size());
}

// Depth first, with a stack of its own, since the catalogue decides how deep it goes.
bool AssetRequest::AddWithDependencies(const std::string& key) {
    struct Step {
        Asset* asset;
        size_t nextDependency = 0;
    };
    // Kept from call to call, since a request may name a whole catalogue. The walk calls out to nobody.
    static std::vector<Step> path;
    // Tells whether the walk has come back to an asset that it is still inside of.
    const auto enter = [&](Asset& asset) {
        // The first visit records whether the asset was still unloaded, and that stays fixed
        // however the loading goes. A repeated visit adds nothing and only tells whether the asset
        // is still on the path.
        const auto [member, isNew] = requestHash.Emplace(&asset, {!asset.IsLoaded(), true});
        if (!isNew) return member->isOnPath;
        allAssets.emplace_back(asset);
        if (!asset.IsLoaded()) {
            requestList.push_back(&asset);
            maxSize += asset.GetInfo().size;
        }
        path.push_back({&asset});
        return false;
    };

    path.clear();  // of a walk that an exception left
    mainAsset = FindOrMakeAsset(key);
    if (!mainAsset) return false;
    enter(*mainAsset);
    // Say A needs B and C, and B needs A. The walk enters A, then B, and finds A still on the
    // path, so the link from B to A is flagged. B is popped, and C is entered from A with no flag.
    // A dependency that the catalogue does not know is passed over; only an unknown root gives
    // false.
    while (!path.empty()) {
        // Refers to the asset and not to its step, since entering a dependency can grow the stack
        // and move the steps.
        Asset& asset = *path.back().asset;
        const std::vector<std::string>& keys = asset.GetInfo().dependencies;
        if (path.back().nextDependency == keys.size()) {
            requestHash.Find(&asset)->isOnPath = false;
            path.pop_back();
        } else if (Asset* dependency = FindOrMakeAsset(keys[path.back().nextDependency++])) {
            const bool closesCycle = enter(*dependency);
            if (!asset.IsLoaded()) asset.DependOn(*dependency, closesCycle);
        }
    }
    return true;
}

bool AssetRequest::HasLostEntries() const {
    return LoaderState::Get().releaseCount != releaseCountAtBuild &&
           std::ranges::any_of(allAssets, &Asset::IsReleased);
}

void AssetRequest::UnflagLostFiles() {
    AssetCaching::LostFolders lost;
    for (Asset* asset : requestList) {
        if (!asset->IsLoaded()) UnflagIfLost(asset->GetInfo(), lost);
    }
    lost.Tell();
}

void AssetRequest::Pin(int32_t change) {
    // Takes in the assets that were loaded already, so that a collection pass does not remove a
    // dependency while the request relies on it.
    for (const Ref<Asset>& asset : allAssets) asset->GetInfo().operatingCount += change;
}

bool AssetRequest::Needs(const Asset& asset) const {
    const Membership* member = requestHash.Find(&asset);
    if (!member) return false;
    // An awaited asset stays needed after it has loaded, because its release would turn IsDone
    // false again. One that was loaded from the start matters only while an unloaded asset of this
    // request depends on it.
    return member->isAwaited || std::ranges::any_of(asset.GetDependants(), [this](const Asset* dependant) {
               return !dependant->IsLoaded() && Holds(*dependant);
           });
}

bool AssetRequest::HasDownloadAsset() const {
    return std::ranges::any_of(requestList,
                               [](const Asset* asset) { return !asset->GetInfo().IsLocalCached(); });
}

bool AssetRequest::IsDone() const { return std::ranges::all_of(requestList, &Asset::IsLoaded); }

int32_t AssetRequest::GetLoadCount() const { return std::ranges::count_if(requestList, &Asset::IsLoaded); }

int64_t AssetRequest::GetLoadSize() const {
    int64_t size = 0;
    for (const Asset* asset : requestList) {
        const ResInfo& entry = asset->GetInfo();
        // A finished download counts in full before the asset is loaded: an entry of size 100 adds
        // 100 from then on, and its partial size until then.
        const bool counts = asset->IsLoaded() || (entry.willDownload && entry.operateDownloadOver);
        size += counts ? entry.size : GetPartialSize(entry);
    }
    return size;
}

std::string AssetRequest::ToString() const {
    std::string text;
    for (const Asset* asset : requestList) text += "\"" + asset->GetPath() + "\",\n";
    return text;
}

}  // namespace veltrane

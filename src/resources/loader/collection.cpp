/*
 * Frees memory in two ways. ClearMemory releases what has been idle long enough, while ClearAll
 * stops the work in progress, waits for its transfers to end and then, if asked, releases all
 * assets but the protected ones and what they need. Both pick the assets first and release them
 * afterwards, because a release takes the asset out of the table being walked. While isCleaning is
 * set, ClearMemory returns at once.
 */
#include <malloc.h>

#include <algorithm>
#include <unordered_set>

#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/res_loader.h"

namespace veltrane {
namespace {

// Tells whether there were any.
bool ReleaseIdleAssets(float idleSeconds) {
    std::vector<Ref<Asset>> idle;
    for (const Ref<Asset>& asset : LoaderState::Get().assets.GetAll()) {
        if (asset->Collect(idleSeconds)) idle.push_back(asset);
    }
    for (const Ref<Asset>& asset : idle) LoaderState::Get().Release(asset);
    return !idle.empty();
}

// The loaded assets that must not be unloaded, and the loaded ones they depend on.
std::unordered_set<Asset*> FindSurvivors() {
    std::vector<Asset*> toVisit;
    for (const Ref<Asset>& asset : LoaderState::Get().assets.GetAll()) {
        if (!asset->isUnloadAble) toVisit.push_back(asset.Get());
    }
    std::unordered_set<Asset*> survivors;
    while (!toVisit.empty()) {
        Asset* asset = toVisit.back();
        toVisit.pop_back();
        // The insertion fails for an asset seen before, which ends the walk in a cycle. A
        // protected asset that is not loaded does not survive, nor does it save its dependencies.
        if (asset->IsLoaded() && survivors.insert(asset).second)
            std::ranges::copy(asset->GetDependencies(), back_inserter(toVisit));
    }
    return survivors;
}

void ReleaseUnloadableAssets() {
    const std::unordered_set<Asset*> survivors = FindSurvivors();
    std::vector<Ref<Asset>> doomed;
    for (const Ref<Asset>& asset : LoaderState::Get().assets.GetAll()) {
        // Assets that are not loaded are doomed as well, since only loaded ones can be survivors.
        if (!survivors.contains(asset.Get())) {
            // First, so that none has a dependant left to warn about, not even in a cycle.
            asset->DropDependencies();
            doomed.push_back(asset);
        } else if (asset->GetInfo().operatingCount > 0) {
            Logger::Warning("asset link error:" + asset->GetPath());
        }
    }
    for (const Ref<Asset>& asset : doomed) LoaderState::Get().Release(asset);
}

// Side by side, or the time-outs of stalled transfers would add up.
Routine FinishAll(std::vector<std::unique_ptr<WWWCaching>> operations) {
    while (true) {
        // Erasing an operation destroys it, so each is kept until it reports that it has ended.
        std::erase_if(operations, [](const auto& operation) { return !operation->KeepWaiting(); });
        if (operations.empty()) co_return;
        co_await NextFrame();
    }
}

Routine FreeMemory(bool unloadRes) {
    co_await NextFrame();
    ResLoader::garbageCollector();
    // Follows the collector, so that the heap pages it has freed can go back to the system too.
    if (unloadRes) malloc_trim(0);
}

}  // namespace

bool ResLoader::ReleaseAsset(const std::string& path) {
    const std::string key = CatalogueKey(path);
    if (Asset* asset = LoaderState::Get().assets.Find(key)) return ReleaseAsset(*asset);
    Logger::Error("can not release asset：" + key + " did not exist");
    return false;
}

bool ResLoader::ReleaseAsset(Asset& asset) {
    // Releasing an asset a second time does nothing, and the answer is still true.
    LoaderState::Get().Release(asset);
    return true;
}

void ResLoader::ClearMemory(float timeDelta, bool triggerGC) {
    if (isCleaning) return;
    // Each pass can free the dependencies of what it released. Say A needs B, both are idle and
    // the delta is 0: the first pass takes A, the second takes B, which has no dependant any more,
    // and the third finds nothing and ends the loop. Without triggerGC there is one pass.
    while (ReleaseIdleAssets(timeDelta) && triggerGC) {
    }
    std::erase_if(LoaderState::Get().urlAssets,
                  [=](const auto& kept) { return kept.second->Unload(timeDelta); });
    std::erase_if(LoaderState::Get().urlAssetsNoCache,
                  [=](const auto& content) { return content->Unload(timeDelta); });
    if (triggerGC) ClearMemoryInternal(true);
}

void ResLoader::ClearMemoryInternal(bool unloadRes) { handle->StartRoutine(FreeMemory(unloadRes)); }

void ResLoader::ClearAll(bool clearConfig, bool clearAssets) {
    isCleaning = true;
    // Has to come before the clean-up routine is started, or it would stop that one as well.
    StopAllRoutines();
    if (clearConfig) ClearConfigStatus();
    AssetCaching::CloseCatalogueFile();
    StartRoutine(ClearAllAssets(clearAssets));
}

Routine ResLoader::ClearAllAssets(bool clearAssets) {
    RequestScheduler& scheduler = LoaderState::Get().scheduler;
    scheduler.DisposeRequests();
    // The routine takes over the transfers still running, and no asset is released before the last
    // of them has ended.
    Routine draining = FinishAll(scheduler.EmptyQueues());
    co_await draining;
    if (clearAssets) ReleaseUnloadableAssets();
    isCleaning = false;
}

}  // namespace veltrane

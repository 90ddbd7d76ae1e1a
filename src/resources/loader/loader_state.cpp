/*
 * Owns the state shared by the loader and keeps the order of its teardown: requests and queues
 * first, then the assets, and the catalogue last.
 */
#include "resources/loader/loader_state.h"

#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"

namespace veltrane {

LoaderState& LoaderState::Get() { return NeverDestroyed<LoaderState>(); }

LoaderState::LoaderState() {
    FrameLoop::Add(Stage::Shutdown, [this] {
        scheduler.DisposeRequests();
        scheduler.EmptyQueues();
        // With the links gone, no asset has dependants to warn about when it is unloaded.
        for (const Ref<Asset>& asset : assets.GetAll()) asset->DropDependencies();
        while (!assets.GetAll().empty()) Release(assets.GetAll().back());
        urlAssets.clear();
        urlAssetsNoCache.clear();
        catalogue.reset();
    });
}

void LoaderState::SetCatalogue(std::shared_ptr<Catalogue> replacement) {
    scheduler.FailRequests("the catalogue was replaced");
    scheduler.EmptyQueues();
    // Walks a copy, since Release erases from the table's own list.
    for (const Ref<Asset>& asset : std::list(assets.GetAll())) {
        if (!asset->IsLoaded()) Release(asset);
    }
    catalogue = std::move(replacement);
}

void LoaderState::Release(Ref<Asset> asset) {
    if (asset->IsReleased()) return;
    ++releaseCount;
    // The parameter holds a reference, so the asset survives leaving the table until Unload is
    // done.
    scheduler.Withdraw(*asset);
    assets.Remove(*asset);
    asset->Unload();
}

}  // namespace veltrane

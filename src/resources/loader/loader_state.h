#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/catalogue/catalogue.h"
#include "resources/loader/asset_table.h"
#include "resources/loader/request_scheduler.h"
#include "resources/loader/url_asset.h"

namespace veltrane {

// What stands behind ResLoader. It lasts from scene to scene, until shutdown.
struct LoaderState {
    static LoaderState& Get();
    LoaderState();

    ResInfo* FindEntry(std::string_view key) const { return catalogue ? catalogue->Find(key) : nullptr; }
    // For a catalogue that agrees with the cached file. Work on entries of the old one fails, because its
    // flags would go to the wrong places. Loaded assets keep their old entries.
    void SetCatalogue(std::shared_ptr<Catalogue> replacement);
    // Takes the asset out of the queues and the table, and unloads it.
    void Release(Ref<Asset> asset);

    std::shared_ptr<Catalogue> catalogue;  // null until one is loaded
    AssetTable assets;
    RequestScheduler scheduler;
    std::unordered_map<std::string, Ref<UrlAsset>> urlAssets;  // by address
    std::vector<Ref<UrlAsset>> urlAssetsNoCache;
    // Counts the releases, so that a request can tell cheaply that none of its assets has gone.
    uint64_t releaseCount = 0;
};

}  // namespace veltrane

#pragma once

#include "resources/flat_map.h"
#include "resources/loader/asset.h"
#include "resources/loader/request_base.h"

namespace veltrane {

// Loads assets, and first downloads those that are not on the device.
class AssetRequest final : public RequestBase {
public:
    static void Describe(Class<AssetRequest>& type);

    AssetRequest(AssetPriority priority, std::vector<std::string> paths, bool multiLoad);

    // That of the last path.
    Asset* GetMainAsset() const { return mainAsset.Get(); }
    bool HasDownloadAsset() const;

    bool IsDone() const override;
    int32_t GetLoadCount() const override;
    int32_t GetMaxCount() const override { return requestList.size(); }
    int64_t GetLoadSize() const override;
    std::string ToString() const override;

private:
    friend class RequestScheduler;

    struct Membership {
        bool isAwaited;
        bool isOnPath;  // only while the dependencies are walked
    };

    bool Holds(const Asset& asset) const { return requestHash.Contains(&asset); }
    // Whether it can no longer succeed once that asset is released.
    bool Needs(const Asset& asset) const;

    void Forget() override;
    bool AddWithDependencies(const std::string& key) override;
    void OnEmptyPath() override { noAssetError = "asset none"; }
    bool HasLostEntries() const override;
    void UnflagLostFiles() override;
    void Pin(int32_t change) override;

    std::vector<Ref<Asset>> allAssets;
    std::vector<Asset*> requestList;  // those that were not loaded
    FlatMap<const Asset*, Membership> requestHash;
    Ref<Asset> mainAsset;
    uint64_t releaseCountAtBuild = 0;
    const bool multiLoad;
};

}  // namespace veltrane

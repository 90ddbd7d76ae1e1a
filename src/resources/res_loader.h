#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "resources/loader/asset.h"
#include "resources/loader/asset_request.h"
#include "resources/loader/download_request.h"
#include "resources/loader/url_asset.h"
#include "resources/update/server_config.h"

namespace veltrane {

class BetterWWW;

// Brings assets from the server to the device and from there into memory. Its state is static and outlives
// scenes; the component only gives it frames, and what runs across frames ends unannounced with that
// component. Main thread only. Scripts rely on the spelling of the names.
//
//   const Ref<AssetRequest> request = ResLoader::CreateAssetRequest(AssetPriority::High1, "ui/Shop.prefab");
//   ResLoader::BeginAssetRequest(*request, [](AssetRequest& done) {
//       if (!done.GetError()) done.GetMainAsset()->Instantiate(nullptr, false);
//   });
//
// A path is turned into its catalogue key first. Until a catalogue is loaded, no path exists.
class ResLoader final : public Component {
public:
    using Text = std::optional<std::string>;
    using Names = std::vector<std::string>;
    // Gets the error, or none after a success.
    using Completion = Callback<void(Text error)>;
    using TextCallback = Callback<void(Text error, Text text)>;

    static void Describe(Class<ResLoader>& type);

    static constexpr bool isPublish = true;
    static inline Handle<ResLoader> handle;
    // Makes every later component unload all that may be unloaded when it is created.
    static inline bool clearAllAssetsOnLoad = false;
    // How many run at once: downloads for download requests, downloads for load requests, and loads.
    static inline int32_t maxDownloadThreadCount = 25;
    static inline int32_t maxAssetDownloadThreadCount = 5;
    static inline int32_t maxAssetLoadThreadCount = 50;

    // What the last LoadConfig found.
    static inline int32_t assetbundleVersion = 0;
    static inline int32_t assetbundlePreviewVersion = 0;
    static inline int32_t assetbundleStandardVersion = 0;
    static inline std::optional<ABConfig> abConfig;
    // Downloads are refused until a LoadConfig has gone to the server.
    static inline bool isRemote = false;
    // Whether the review list names this build, and in which line.
    static inline bool isTiShen = false;
    static inline std::string tiShenSvr;

    static int32_t GetLogErrorLevel() { return abConfig ? abConfig->errorLevel : 0; }
    static bool IsHashCheckEnabled() { return abConfig && abConfig->enableHC; }
    static bool IsUsingPreviewVersion() { return usePreviewVersion; }
    // Saved at once.
    static void SetUsingPreviewVersion(bool value);

    // Reads the cached catalogue, or updates it from the server. After a failure the catalogue in memory is
    // the one from before. `updateCallback` follows the download of a new catalogue, from 0 to 1.
    static void LoadConfig(bool onlyLocal, Completion callback, Callback<void(float)> updateCallback = {});
    // Goes back to the version that the device has recorded.
    static void ClearConfigStatus();

    static Text GetNewPathExt(const Text& path);
    static Text GetAssetServerPath(const Text& path);
    static bool IsAssetInStreamingAssets(const Text& path);
    // None unless the file is on the device.
    static Text GetAssetLocalPath(const Text& path);
    // Below the persistent data folder, by the path as given. They throw for one that leaves it.
    static Text ReadLocalFileString(const std::string& path);
    static void WriteLocalFileString(const std::string& path, const Text& content);

    static bool Exist(const std::string& path);
    static bool IsDownloaded(const std::string& path);
    static Names ValidStringList(Names paths);
    // These three give keys in the order of the catalogue, and none while there is no catalogue.
    static std::optional<Names> GetAllAssetBundleNameList();
    // Grouped by the first of the prefixes that they start with.
    static std::optional<Names> GetAssetBundleNameList(const std::optional<Names>& prefixes);
    // Those not downloaded, until their sizes add up to `size` bytes.
    static std::optional<Names> GetAssetNameListByDownloadSize(int64_t size);
    static int32_t GetDownloadingCount();
    static std::string GetDownloadingStatus();
    static void PrintAllAssets();

    // A request covers the dependencies of its paths too.
    static Ref<AssetRequest> CreateAssetRequest(AssetPriority priority, const Text& path);
    static Ref<AssetRequest> CreateAssetsRequest(AssetPriority priority, Names paths);
    static Ref<DownloadRequest> CreateDownloadRequest(AssetPriority priority, Names paths,
                                                      bool containDownloaded);
    // The callback is called once, from inside this call when there is nothing to wait for. A request
    // without one is given up in the next frame. False when the request already runs or cannot.
    static bool BeginAssetRequest(AssetRequest& request, Callback<void(AssetRequest&)> callback);
    static bool BeginDownloadRequest(DownloadRequest& request, Callback<void(DownloadRequest&)> callback);
    // Loads nothing: the asset that a request has made, loaded yet or not.
    static Asset* LoadAsset(const Text& path);

    static Ref<UrlAssetRequest> CreateUrlAssetRequest(UrlAssetType urlAssetType, std::string url, bool cache);
    static bool BeginUrlAssetRequest(UrlAssetRequest& request, UrlAssetRequest::Completion callback);
    static void LoadTextFromFullUrl(std::string url, TextCallback callback);
    static void LoadTextFromFullUrlByPost(std::string url, Text post, TextCallback callback);
    // Connects the transfer, and disposes of it after the callback.
    static void BeginWWWRequest(BetterWWW& transfer, Callback<void(BetterWWW&)> callback);

    // Whoever still uses it; requests that wait for it fail.
    static bool ReleaseAsset(const std::string& path);
    static bool ReleaseAsset(Asset& asset);
    // Releases what has been idle for `timeDelta` seconds; with `triggerGC`, also what that leaves idle.
    static void ClearMemory(float timeDelta, bool triggerGC);
    // A frame later: runs `garbageCollector` and, with `unloadRes`, gives free memory back to the system.
    static void ClearMemoryInternal(bool unloadRes);
    static inline Action garbageCollector;
    // Drops all requests without calling them back, waits for running transfers and reads, and with
    // `clearAssets` unloads every asset that may be unloaded.
    static Routine ClearAllAssets(bool clearAssets);
    // True while a new component does so. No request advances meanwhile.
    static bool IsCleaning() { return isCleaning; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnQuit() override;
    void OnDestroy() override;
    void ClearAll(bool clearConfig, bool clearAssets);

    static inline bool usePreviewVersion = false;
    static inline bool isCleaning = false;
};

}  // namespace veltrane

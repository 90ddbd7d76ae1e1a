#include "resources/res_loader.h"

#include "base/required.h"
#include "core/prefs_store.h"
#include "reflect/class.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/transfer/asset_writer_thread.h"
#include "resources/transfer/better_www.h"

namespace veltrane {
namespace {

constexpr char previewKey[] = "usePreviewVersion";

// The queries take no null, which would otherwise pass for an empty text or list.
using ScriptPaths = std::optional<std::vector<ResLoader::Text>>;

ResLoader::Names AllRequired(const std::vector<ResLoader::Text>& list) {
    ResLoader::Names paths;
    for (const ResLoader::Text& path : list) paths.push_back(*Required(path, "path"));
    return paths;
}

bool ExistForScript(const ResLoader::Text& path) { return ResLoader::Exist(*Required(path, "path")); }

bool IsDownloadedForScript(const ResLoader::Text& path) {
    return ResLoader::IsDownloaded(*Required(path, "path"));
}

ResLoader::Names ValidStringListForScript(const ScriptPaths& paths) {
    return ResLoader::ValidStringList(AllRequired(*Required(paths, "list")));
}

std::optional<ResLoader::Names> GetAssetBundleNameListForScript(const ScriptPaths& prefixes) {
    return prefixes ? ResLoader::GetAssetBundleNameList(AllRequired(*prefixes)) : std::nullopt;
}

}  // namespace

void ResLoader::Describe(Class<ResLoader>& type) {
    type.Base<Component>();
    type.Field<&ResLoader::isPublish>("isPublish");
    type.Field<&ResLoader::assetbundleVersion>("assetbundleVersion", Scripted | ReadOnly);
    type.Field<&ResLoader::assetbundlePreviewVersion>("assetbundlePreviewVersion", Scripted | ReadOnly);
    type.Field<&ResLoader::assetbundleStandardVersion>("assetbundleStandardVersion", Scripted | ReadOnly);
    type.Property<&ResLoader::IsUsingPreviewVersion, &ResLoader::SetUsingPreviewVersion>("usePreviewVersion");
    type.Property<&ResLoader::IsCleaning>("isCleaning");
    type.Property<&ResLoader::GetLogErrorLevel>("logErrorLevel");
    type.Property<&ResLoader::IsHashCheckEnabled>("enableHashCheck");
    type.Field<&ResLoader::isTiShen>("isTiShen");
    type.Field<&ResLoader::tiShenSvr>("tiShenSvr");
    type.Field<&ResLoader::clearAllAssetsOnLoad>("clearAllAssetsOnLoad");
    type.Field<&WWWCaching::loadAssetBunbdleErrorRetryTimes>("loadAssetBunbdleErrorRetryTimes");
    type.Field<&ResLoader::maxDownloadThreadCount>("maxDownloadThreadCount");
    type.Field<&ResLoader::maxAssetDownloadThreadCount>("maxAssetDownloadThreadCount");
    type.Field<&ResLoader::maxAssetLoadThreadCount>("maxAssetLoadThreadCount");

    type.Method<&ResLoader::GetAssetServerPath>("GetAssetServerPath", {"path"});
    type.Method<&ResLoader::IsAssetInStreamingAssets>("IsAssetInStreamingAssets", {"path"});
    type.Method<&ResLoader::GetAssetLocalPath>("GetAssetLocalPath", {"path"});
    type.Method<&ResLoader::ReadLocalFileString>("ReadLocalFileString", {"path"});
    type.Method<&ResLoader::WriteLocalFileString>("WriteLocalFileString", {"path", "content"});

    type.Method<&ExistForScript>("Exist", {"path"});
    type.Method<&IsDownloadedForScript>("IsDownloaded", {"path"});
    type.Method<&ValidStringListForScript>("ValidStringList", {"strList"});
    type.Method<&ResLoader::GetAllAssetBundleNameList>("GetAllAssetBundleNameList");
    type.Method<&GetAssetBundleNameListForScript>("GetAssetBundleNameList", {"list"});
    type.Method<&ResLoader::GetDownloadingCount>("GetDownloadingCount");
    type.Method<&ResLoader::GetDownloadingStatus>("GetDownloadingStatus");
    type.Method<&ResLoader::PrintAllAssets>("PrintAllAssets");

    type.Method<&ResLoader::CreateAssetRequest>("CreateAssetRequest", {"priority", "path"});
    type.Method<&ResLoader::CreateAssetsRequest>("CreateAssetsRequest", {"priority", "abList"});
    type.Method<&ResLoader::CreateDownloadRequest>("CreateDownloadRequest",
                                                   {"priority", "abList", "containDownloaded"});
    type.Method<&ResLoader::BeginAssetRequest>("BeginAssetRequest", {"request", "callback(request)"});
    type.Method<&ResLoader::BeginDownloadRequest>("BeginDownloadRequest", {"request", "callback(request)"});
    type.Method<&ResLoader::LoadAsset>("LoadAsset", {"path"});

    type.Method<&ResLoader::CreateUrlAssetRequest>("CreateUrlAssetRequest", {"urlAssetType", "url", "cache"});
    type.Method<&ResLoader::BeginUrlAssetRequest>("BeginUrlAssetRequest", {"request", "callback(request)"});
    type.Method<&ResLoader::LoadTextFromFullUrl>("LoadTextFromFullUrl", {"url", "callback(error, text)"});
    type.Method<&ResLoader::LoadTextFromFullUrlByPost>("LoadTextFromFullUrlByPost",
                                                       {"url", "postBody", "callback(error, text)"});
    type.Method<&ResLoader::BeginWWWRequest>("BeginWWWRequest", {"transfer", "callback(transfer)"});

    type.Method<Overload<const std::string&>(&ResLoader::ReleaseAsset)>("ReleaseAsset", {"path"});
    type.Method<Overload<Asset&>(&ResLoader::ReleaseAsset)>("ReleaseAsset", {"asset"});
    type.Method<&ResLoader::ClearMemory>("ClearMemory", {"timeDelta", "triggerGC"});
    type.Method<&ResLoader::ClearMemoryInternal>("ClearMemoryInternal", {"unloadRes"});
}

void ResLoader::OnCreate() {
    AssetWriterThread::StartWriting();
    isTiShen = false;
    assetbundleVersion = assetbundleStandardVersion = assetbundlePreviewVersion = 0;
    usePreviewVersion = PrefsStore::GetInt(previewKey) > 0;
    handle = this;
    ClearAll(clearAllAssetsOnLoad, clearAllAssetsOnLoad);
}

void ResLoader::OnFrame() {
    if (!isCleaning) LoaderState::Get().scheduler.RunFrame();
}

void ResLoader::OnQuit() { AssetWriterThread::StopWriting(); }

void ResLoader::OnDestroy() { AssetCaching::CloseCatalogueFile(); }

void ResLoader::SetUsingPreviewVersion(bool value) {
    usePreviewVersion = value;
    PrefsStore::SetInt(previewKey, value);
    PrefsStore::Save();
}

Ref<AssetRequest> ResLoader::CreateAssetRequest(AssetPriority priority, const Text& path) {
    return Make<AssetRequest>(priority, Names{path.value_or("")}, false);
}

Ref<AssetRequest> ResLoader::CreateAssetsRequest(AssetPriority priority, Names paths) {
    return Make<AssetRequest>(priority, std::move(paths), true);
}

Ref<DownloadRequest> ResLoader::CreateDownloadRequest(AssetPriority priority, Names paths,
                                                      bool containDownloaded) {
    return Make<DownloadRequest>(priority, std::move(paths), containDownloaded);
}

bool ResLoader::BeginAssetRequest(AssetRequest& request, Callback<void(AssetRequest&)> callback) {
    return LoaderState::Get().scheduler.Begin(request, std::move(callback));
}

bool ResLoader::BeginDownloadRequest(DownloadRequest& request, Callback<void(DownloadRequest&)> callback) {
    return LoaderState::Get().scheduler.Begin(request, std::move(callback));
}

Asset* ResLoader::LoadAsset(const Text& path) {
    Asset* asset = path ? LoaderState::Get().assets.Find(CatalogueKey(*path)) : nullptr;
    if (asset) asset->ResetCollect();
    return asset;
}

}  // namespace veltrane

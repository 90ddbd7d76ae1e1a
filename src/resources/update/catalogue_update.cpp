/*
 * Brings the catalogue up to date for ResLoader::LoadConfig, from the device cache or from the
 * server. The server path picks a version, fetches the config of that version, lets the review
 * list lock the version, then downloads, checks, unpacks and stores the catalogue. The steps pass
 * their results on through static fields of ResLoader, above all assetbundleVersion and abConfig,
 * so their order matters. UpdateConfigs wraps both paths and turns a std::exception from either
 * into the error text for the callback.
 */
#include <fmt/format.h>

#include "base/text.h"
#include "base/ticks.h"
#include "core/prefs_store.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/res_loader.h"
#include "resources/transfer/better_www.h"
#include "resources/update/buildin_asset_manager.h"

// Each step throws the text that the caller of LoadConfig gets.
namespace veltrane {
namespace {

// A floor for the server's dtc: 3, or a config without the key, gives 5 slots, while 12 stays 12.
constexpr int32_t minDownloadSlots = 5;
constexpr char skipReviewKey[] = "tsStat";

// The ticks make the address differ from one call to the next, so that an HTTP cache on the way
// does not answer with an older version number.
Ref<BetterWWW> FetchUncached(std::string_view name) {
    return BetterWWW::Get(AssetCaching::GetUrl(fmt::format("{}?v={}", name, CurrentTicks())));
}

Ref<BetterWWW> FetchOfVersion(std::string_view name, int32_t version) {
    return BetterWWW::Get(AssetCaching::GetUrl(name, std::to_string(version)));
}

// Also called for transfers that succeeded but whose text is unusable. These have no error, so the
// message then starts at "<url>:".
[[noreturn]] void Fail(const BetterWWW& transfer) {
    throw Error(transfer.GetError().value_or("") + "<url>:" + transfer.GetUrl());
}

// For what the server sent: it is at fault, not the client, so no stack of the client's goes with the line.
[[noreturn]] void FailAndLog(const std::string& message, bool log = true) {
    if (log) Logger::Write({LogKind::Error, message});
    throw Error(message);
}

std::string TextOf(const BetterWWW& transfer) {
    if (transfer.GetError()) Fail(transfer);
    return transfer.GetText();
}

// An exception from the parser becomes the same kind of error as a failed transfer, with the
// address in it. An empty optional passes through, and the caller decides what it means.
template <class Record>
std::optional<Record> Parse(const BetterWWW& transfer, const std::string& text,
                            std::optional<Record> (*parse)(std::string_view)) {
    try {
        return parse(text);
    } catch (const std::exception&) {
        Fail(transfer);
    }
}

// Logs the text before it is parsed, so that a text that is no record shows in the log.
template <class Record>
std::optional<Record> RecordOf(const BetterWWW& transfer, std::string_view logPrefix,
                               std::optional<Record> (*parse)(std::string_view)) {
    const std::string text = TextOf(transfer);
    Logger::Info(fmt::format("{}{}", logPrefix, text));
    return Parse(transfer, text, parse);
}

Routine ReadLocalCatalogue() {
    ResLoader::assetbundleVersion = AssetCaching::GetVersion();
    const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, catalogueFileName,
                                                WWWCaching::ReadAs::Bytes, AssetCaching::catalogueSize);
    co_await *read;
    if (read->GetError()) throw Error("onlyFromCache break:" + *read->GetError());

    std::string bytes(read->GetInternalBytes().View());
    std::shared_ptr<Catalogue> catalogue =
        AssetCaching::ReadABConfigData(bytes, nullptr, ResLoader::assetbundleVersion);
    if (!catalogue) throw Error("local config error");
    // Reached only after the read and the parse have succeeded, so a failure leaves the catalogue
    // in LoaderState as it was.
    LoaderState::Get().SetCatalogue(std::move(catalogue));
}

Routine ChooseVersion() {
    // Both requests go out before either is awaited, so the waits overlap. Both must succeed, even
    // though one version is used: a failed preview transfer ends the update in standard mode too.
    // A text that is no number counts as version 0.
    const Ref<BetterWWW> preview = FetchUncached(previewVersionFileName);
    const Ref<BetterWWW> standard = FetchUncached(versionFileName);
    co_await *standard;
    const int32_t standardVersion = ResLoader::assetbundleStandardVersion =
        ParseInt32(TextOf(*standard)).value_or(0);
    co_await *preview;
    const int32_t previewVersion = ResLoader::assetbundlePreviewVersion =
        ParseInt32(TextOf(*preview)).value_or(0);

    Logger::Info(fmt::format("standard:{} preview:{}", standardVersion, previewVersion));
    ResLoader::assetbundleVersion = ResLoader::IsUsingPreviewVersion() ? previewVersion : standardVersion;
    Logger::Info(ResLoader::IsUsingPreviewVersion() ? "use preview version" : "use standard version");
}

Routine FetchConfig() {
    const Ref<BetterWWW> transfer = FetchOfVersion(configFileName, ResLoader::assetbundleVersion);
    co_await *transfer;
    ResLoader::abConfig = RecordOf(*transfer, "abConfig:", &ABConfig::Parse);
    if (!ResLoader::abConfig) FailAndLog("abConfig null error");
    ResLoader::maxDownloadThreadCount = std::max(ResLoader::abConfig->dtc, minDownloadSlots);
    Logger::Info(fmt::format("game dtc:{}", ResLoader::abConfig->dtc));
}

// Switches the update to the version that ships with the install. The config fetched so far
// describes the server's version, so the size and hash of the shipped version replace its own;
// otherwise VerifyAndUnpack would compare the shipped version's catalogue with the wrong hash. The
// other settings, such as dtc and errorLevel, stay as they were. Needs FetchConfig to have run, as
// value() throws on an empty abConfig.
Routine LockToShippedVersion() {
    const int32_t shipped = BuildinAssetManager::abVBuildin;
    Logger::Info(fmt::format("game tsver lock buildinv:{}", shipped));
    if (ResLoader::assetbundleVersion != shipped) {
        const Ref<BetterWWW> transfer = FetchOfVersion(configFileName, shipped);
        co_await *transfer;
        const std::string text = TextOf(*transfer);
        const std::optional<ABConfig> locked = Parse(*transfer, text, &ABConfig::Parse);
        if (!locked) Fail(*transfer);
        Logger::Info("t abConfig:" + text);
        ResLoader::abConfig.value().size = locked->size;
        ResLoader::abConfig.value().hashCode = locked->hashCode;
    }
    ResLoader::assetbundleVersion = shipped;
    Logger::Info(fmt::format("game tsver status:True version:{}", shipped));
}

Routine ApplyReviewList() {
    const Ref<BetterWWW> transfer = BetterWWW::Get(AssetCaching::GetUrl(reviewFileName));
    co_await *transfer;
    const std::optional<TSConfig> list = RecordOf(*transfer, "tsConfig:", &ParseReviewList);
    if (!list) FailAndLog("tsConfigWWW null error");

    // The mark works once: it is put back to "0" and saved before the list is ignored, so the next
    // update obeys the list again. The list has been fetched and parsed by now, so a failure there
    // ends the update even with the mark set.
    if (PrefsStore::GetString(skipReviewKey, "0") == "1") {
        PrefsStore::SetString(skipReviewKey, "0");
        PrefsStore::Save();
        ResLoader::isTiShen = false;
        ResLoader::tiShenSvr.clear();
        Logger::Info("tsStat mode");
        co_return;
    }
    const std::optional<ReviewEntry> entry =
        ReviewEntry::Find(*list, Application::version, game::Config::gameid);
    if (!entry) co_return;
    ResLoader::isTiShen = true;
    ResLoader::tiShenSvr = entry->text;
    if (entry->locksVersion) co_await LockToShippedVersion();
}

// The hash is taken of the packed bytes and decides alone; the size just tells which error to
// report. With errorLevel 1, a wrong hash at the right size is logged and a wrong size is not;
// with 0, neither is. The update fails in each of these cases.
std::string VerifyAndUnpack(const BetterWWW& transfer) {
    if (transfer.GetError()) Fail(transfer);
    const Bytes pack = transfer.GetData();
    const ABConfig& config = ResLoader::abConfig.value();
    if (const std::string hash = ShortMd5(pack.View()); hash != config.hashCode) {
        if (std::ssize(pack) == config.size) {
            FailAndLog(fmt::format("[download abconfig hash error] downloadHash = {}  config = {}", hash,
                                   config.ToJson()),
                       config.errorLevel >= 1);
        }
        FailAndLog(fmt::format("[download abconfig size error] downloadSize = {}  config = {}", pack.size(),
                               config.ToJson()),
                   config.errorLevel >= 2);
    }
    std::optional<std::string> bytes = AssetCaching::DecompressLZMA(pack.View());
    if (!bytes) throw Error("config error");
    return std::move(*bytes);
}

Routine UpdateFromServer(Callback<void(float)> onProgress) {
    LoaderState& state = LoaderState::Get();
    // Kept now, because ChooseVersion overwrites assetbundleVersion.
    const int32_t localVersion = ResLoader::assetbundleVersion;
    co_await ChooseVersion();
    co_await FetchConfig();
    co_await ApplyReviewList();
    // Read again after ApplyReviewList, which may have locked it to the shipped version.
    const int32_t version = ResLoader::assetbundleVersion;
    // An equal version number is not enough to skip the download: a version in doubt or a retired
    // catalogue forces a fresh one.
    const bool isSettled = !AssetCaching::IsVersionInDoubt() && !AssetCaching::HasRetiredCatalogue();
    if (version == localVersion && state.catalogue && isSettled) co_return;

    Logger::Info(fmt::format("update version {} to {}", localVersion, version));
    const Ref<BetterWWW> transfer = FetchOfVersion(catalogueFileName, version);
    do {
        onProgress(transfer->GetDownloadProgress());
        co_await NextFrame();
    } while (transfer->KeepWaiting());
    std::string bytes = VerifyAndUnpack(*transfer);
    transfer->Dispose();

    // Waits until the download has been verified and unpacked, so that a failure up to there
    // leaves the loaded assets alone.
    co_await ResLoader::ClearAllAssets(true);
    AssetCaching::InheritRetiredFlags(bytes);
    std::shared_ptr<Catalogue> catalogue =
        AssetCaching::ReadABConfigData(bytes, state.catalogue.get(), version);
    if (!catalogue) throw Error("error config data");
    // The bytes are moved away here, so the parse has to come first. A failed write throws before
    // SetCatalogue and DropRetiredCatalogue, so the old catalogue stays in use and the retired one
    // is kept.
    if (const auto error = AssetCaching::StoreCatalogue(std::move(bytes), version))
        throw Error("write config failed:" + *error);
    state.SetCatalogue(std::move(catalogue));
    AssetCaching::DropRetiredCatalogue();
}

Routine UpdateConfigs(bool onlyLocal, ResLoader::Completion callback, Callback<void(float)> onProgress) {
    while (ResLoader::IsCleaning()) co_await NextFrame();
    AssetCaching::CloseCatalogueFile();

    std::optional<std::string> error;
    try {
        Routine work = onlyLocal ? ReadLocalCatalogue() : UpdateFromServer(onProgress);
        co_await work;
    } catch (const std::exception& failure) {
        // The version may already be the server's. With 100 in the cache and 120 on the server, a
        // failed download puts it back to 100.
        error = failure.what();
        ResLoader::ClearConfigStatus();
    }
    // Outside the try, so an exception from the callback is not taken for a failed update and does
    // not call it a second time.
    callback(error);
}

}  // namespace

void ResLoader::LoadConfig(bool onlyLocal, Completion callback, Callback<void(float)> updateCallback) {
    isRemote = !onlyLocal;
    handle->StartRoutine(UpdateConfigs(onlyLocal, std::move(callback), std::move(updateCallback)));
}

// Restores the version alone; abConfig and the review fields keep what the last update gave them.
void ResLoader::ClearConfigStatus() { assetbundleVersion = AssetCaching::GetVersion(); }

}  // namespace veltrane

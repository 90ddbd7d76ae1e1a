/*
 * Runs one cache operation as a small state machine that KeepWaiting polls. A download goes from
 * Download through Caching to Completed: its body goes straight to the AssetWriter, and the
 * transfer is polled just for its end and its error. A read goes from Read to Completed, as bytes
 * or as an opened bundle. A refused path, a failed transfer and a failed load end in Complete with
 * an error text, so the factories hand back a finished operation instead of throwing an Error. The
 * caller then collects the result with GetInternalBytes or TakeBundle.
 */
#include "resources/transfer/www_caching.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/content/asset_bundle.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/transfer/asset_writer.h"
#include "resources/transfer/better_www.h"

namespace veltrane {
namespace {

constexpr char bundleError[] = "load ab failed";

}  // namespace

template <class Start>
std::unique_ptr<WWWCaching> WWWCaching::CreateNew(CachingStatus status, Start start) {
    auto operation = std::make_unique<WWWCaching>();
    // Set before start runs, because start may already call Complete, as a cached byte read does,
    // and a later assignment would undo Completed.
    operation->status = status;
    try {
        start(*operation);
    } catch (const Error& refusedPath) {
        operation->Complete(refusedPath.what());
    }
    return operation;
}

std::unique_ptr<WWWCaching> WWWCaching::Download(const CatalogueEntry& entry) {
    return CreateNew(CachingStatus::Download, [&](WWWCaching& self) {
        self.writer = AssetWriter::CreateNew(entry.url, entry.hashCode, AssetWriter::Mode::Asynchronous);
        self.webRequest = BetterWWW::Create(AssetCaching::GetUrl(entry.url, entry.hashCode), !entry.raw);
        self.webRequest->size = entry.size;
        // The receiver holds its own share of the writer, so the writer stays alive for the body
        // even if this operation is destroyed first. Size and receiver have to be in place before
        // Connect sends the request.
        self.webRequest->SendBodyTo([writer = self.writer](Bytes body) { writer->Start(std::move(body)); });
        self.webRequest->Connect();
    });
}

std::unique_ptr<WWWCaching> WWWCaching::LoadFromCache(AssetPriority priority, std::string_view fileName,
                                                      ReadAs form, ConfinedFolder::Size size) {
    return CreateNew(CachingStatus::Read, [&](WWWCaching& self) {
        // What a link leads to is not the cached file, and neither is a FIFO, a folder or a file of another
        // size. The file then reads as missing, and is fetched again.
        AssetCaching::RemoveStrangers(fileName, size);
        // StartRead and OpenBundle branch on cachedName, so it is set first. Left empty, it marks
        // a read from the install.
        self.cachedName = fileName;
        self.cachedSize = size;
        self.StartRead(priority, AssetCaching::GetCachePath(fileName), form);
    });
}

std::unique_ptr<WWWCaching> WWWCaching::LoadFromBuildin(AssetPriority priority, std::string_view fileName,
                                                        ReadAs form) {
    return CreateNew(CachingStatus::Read, [&](WWWCaching& self) {
        self.StartRead(priority, AssetCaching::GetBuildinPath(fileName), form);
    });
}

WWWCaching::WWWCaching() = default;

WWWCaching::~WWWCaching() {
    if (assetBundle) assetBundle->Unload();
}

void WWWCaching::StartRead(AssetPriority level, std::string file, ReadAs as) {
    priority = level;
    path = std::move(file);
    form = as;
    if (form == ReadAs::Bytes && cachedName) {
        ReadCached();
    } else if (form == ReadAs::Bytes) {
        internalLoader = BetterWWW::Get(path);
    } else {
        OpenBundle();
    }
}

// From the data folder's own descriptor, at once, so that no link that appears after the check above leads
// elsewhere.
void WWWCaching::ReadCached() {
    std::optional<std::string> content = AssetCaching::ReadFromCache(*cachedName, cachedSize);
    // Whatever kept the file from being read, the error carries the system's text for a missing
    // file.
    if (!content)
        return Complete(fmt::format("cannot read {}: {}", path, std::generic_category().message(ENOENT)));
    cachedBytes = Bytes::Adopt(std::move(*content));
    Complete(std::nullopt);
}

// A failure is logged and leaves assetBundle null, which is how PollBundle knows that it has to
// open again.
void WWWCaching::OpenBundle() try {
    // A cached bundle is opened through no link, so none that appears after the check above leads elsewhere.
    assetBundle = cachedName ? AssetBundle::Open(AssetCaching::OpenCached(*cachedName, cachedSize), path)
                             : AssetBundle::Open(path);
} catch (const std::exception& failure) {
    Logger::Warning(failure.what());
}

// The checks follow the order of the states, so one call can pass from Download through Caching to
// Completed when the writer is already done. A cached byte read has completed before the first
// poll, so internalLoader is set whenever it is asked here.
bool WWWCaching::KeepWaiting() {
    if (status == CachingStatus::Download) PollDownload();
    if (status == CachingStatus::Caching && writer->IsDone()) Complete(writer->GetError());
    if (status == CachingStatus::Read) {
        if (form != ReadAs::Bytes) {
            PollBundle();
        } else if (internalLoader->IsDone()) {
            Complete(internalLoader->GetError());
        }
    }
    return status != CachingStatus::Completed;
}

void WWWCaching::PollDownload() {
    if (webRequest->KeepWaiting()) return;
    if (const auto& failure = webRequest->GetError())
        return Complete(*failure + " url:" + webRequest->GetUrl());
    status = CachingStatus::Caching;
}

void WWWCaching::PollBundle() {
    if (!assetBundle) {
        // StartRead made the first attempt, so the limit counts the further ones. With 2, two
        // polls open again and the third gives up; with 0, the first poll gives up.
        if (errorRetryTimes++ >= loadAssetBunbdleErrorRetryTimes) return Complete(bundleError);
        return OpenBundle();
    }
    if (assetBundle->IsSceneBundle()) return Complete(std::nullopt);

    // Reached at each poll until the load ends, not just at the first. A load that fails is final:
    // the retries cover opening alone.
    assetBundle->BeginLoad(static_cast<int32_t>(priority), form == ReadAs::BundleAheadOfDependency
                                                               ? MissingAssets::Await
                                                               : MissingAssets::Fail);
    if (assetBundle->KeepWaiting()) return;
    if (!assetBundle->GetError()) return Complete(std::nullopt);
    Logger::Warning(*assetBundle->GetError());
    Complete(bundleError);
}

void WWWCaching::Complete(std::optional<std::string> failure) {
    error = std::move(failure);
    status = CachingStatus::Completed;
}

// A download that is still being written gives 1, and so does a failed operation, so 1 says
// nothing about success.
float WWWCaching::GetProgress() const {
    if (status == CachingStatus::Download) return webRequest->GetDownloadProgress();
    if (status != CachingStatus::Read) return 1;
    if (internalLoader) return internalLoader->GetDownloadProgress();
    return assetBundle ? assetBundle->GetProgress() : 0;
}

Bytes WWWCaching::GetInternalBytes() const {
    if (cachedBytes) return *cachedBytes;
    return internalLoader ? internalLoader->GetData() : Bytes();
}

Ref<AssetBundle> WWWCaching::TakeBundle() { return std::move(assetBundle); }

std::string WWWCaching::ToString() const {
    // Indexed by the value of CachingStatus, so the two must keep the same order.
    constexpr const char* names[] = {"None", "Download", "Caching", "Read", "Completed"};
    const std::string transfer =
        webRequest ? (webRequest->HasEnded() ? "True " : "False ") + webRequest->GetError().value_or("")
                   : "www null";
    return fmt::format("status:{} isDone:{}", names[static_cast<int>(status)], transfer);
}

}  // namespace veltrane

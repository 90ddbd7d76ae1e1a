/*
 * Moves the entries of begun requests through two download queues and one load queue, one pass a
 * frame, and ends the requests that have finished or failed. Begin readies a request, queues what
 * it lacks and puts it on a waiting list; RunFrame then serves the queues and calls back. Requests
 * share the work through marks on ResInfo: one mark for membership of each queue, isDownloading
 * and isLoading for the running operation, and wwwCaching for the operation itself. A membership
 * mark must change together with its queue, or an entry is queued twice or never again.
 */
#include "resources/loader/request_scheduler.h"

#include <algorithm>

#include "engine/content/asset_bundle.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/res_loader.h"

namespace veltrane {
namespace {

constexpr char offlineError[] = "please get config from network first";

// The two overloads let ServeDownloads and EmptyQueues treat a queue of entries and a queue of
// assets alike.
ResInfo& EntryOf(ResInfo* entry) { return *entry; }
ResInfo& EntryOf(Asset* asset) { return asset->GetInfo(); }

void StartDownload(ResInfo& entry) {
    entry.isDownloading = true;
    entry.wwwCaching = WWWCaching::Download(entry);
}

void StartLoad(const Asset& asset) {
    using enum WWWCaching::ReadAs;
    ResInfo& entry = asset.GetInfo();
    // Raw entries are read as bytes. For a bundle, the form also tells whether a dependency is
    // still unloaded at the moment the read starts.
    const auto form = entry.raw ? Bytes : asset.HasUnloadedDependency() ? BundleAheadOfDependency : Bundle;
    entry.isLoading = true;
    entry.wwwCaching = entry.IsBuildin() ? WWWCaching::LoadFromBuildin(entry.priority, entry.url, form)
                                         : WWWCaching::LoadFromCache(entry.priority, entry.url, form,
                                                                     AssetCaching::EntrySize(entry.size));
}

// Clears both marks along with the pointer, so that no mark outlives its operation. The result is
// null when nothing was running; a caller that ignores it destroys the operation on the spot.
std::unique_ptr<WWWCaching> TakeOperation(ResInfo& entry) {
    entry.isDownloading = entry.isLoading = false;
    return std::move(entry.wwwCaching);
}

}  // namespace

bool RequestScheduler::Begin(AssetRequest& request, Callback<void(AssetRequest&)> callback) {
    return Start(request, std::move(callback), waitLoadRequestList);
}

bool RequestScheduler::Begin(DownloadRequest& request, Callback<void(DownloadRequest&)> callback) {
    return Start(request, std::move(callback), waitDownloadRequestList);
}

// A request that is already running is refused without a callback. One with nothing to wait for,
// or one that cannot be queued, is called back before this returns.
template <class Request>
bool RequestScheduler::Start(Request& request, Callback<void(Request&)> callback,
                             std::vector<Ref<Request>>& waiting) {
    if (request.IsLoading()) return false;
    // Keeps the request alive while a callback below runs, since that may drop the last other
    // reference.
    const Ref<Request> held = request;
    if (!request.Prepare()) {
        // Read before the callback, which may begin the request again and so change noAssetError.
        // True means that the paths were found, even though nothing was queued.
        const bool allExist = !request.noAssetError;
        callback(request);
        return allExist;
    }
    // Comes before BeginLoad, so a refused request is neither pinned nor marked as loading.
    if (const std::optional<std::string> error = Enqueue(request)) {
        request.SetErrorInfo(*error);
        callback(request);
        return false;
    }
    // An empty callback must stay empty, because ShouldEnd tests for it; a wrapper around it would
    // look like a caller who is still waiting. The plain reference to the request holds because
    // the waiting list, and later EndFinished, keep it alive.
    request.BeginLoad(callback ? Action([&request, callback] { callback(request); }) : Action());
    waiting.push_back(held);
    return true;
}

std::optional<std::string> RequestScheduler::Enqueue(AssetRequest& request) {
    const auto needsQueuing = [](const Asset* asset) {
        return !asset->GetInfo().IsLocalCached() && !asset->GetInfo().addToAssetDownloadList;
    };
    // Checked for the whole request before the loop touches a queue, so a refusal leaves nothing
    // half queued. Assets that another request has already put in the download queue do not count
    // against it.
    if (!ResLoader::isRemote && std::ranges::any_of(request.requestList, needsQueuing))
        return offlineError + (":" + request.ToString());

    for (Asset* asset : request.requestList) {
        ResInfo& entry = asset->GetInfo();
        if (entry.IsLocalCached()) {
            entry.willDownload = false;
            entry.operateDownloadOver = true;
        } else if (!std::exchange(entry.addToAssetDownloadList, true)) {
            // Set by the request that queues the entry; a later one that finds it queued joins the
            // same download and leaves the priority as it is.
            entry.priority = request.GetPriority();
            entry.willDownload = true;
            entry.operateDownloadOver = false;
            assetDownloadingList.push_back(asset);
        }
        // Also done for an asset that has yet to be downloaded: it sits in loadingList, and
        // ServeLoads passes over it until its download has left the queue.
        if (!asset->IsLoaded() && !std::exchange(entry.addToLoadList, true)) {
            entry.priority = request.GetPriority();
            loadingList.push_back(asset);
        }
    }
    return std::nullopt;
}

std::optional<std::string> RequestScheduler::Enqueue(DownloadRequest& request) {
    if (!ResLoader::isRemote) return offlineError;
    for (ResInfo* entry : request.requestList) {
        // This mark is separate from addToAssetDownloadList, so an entry can stand in both
        // download queues at once.
        if (entry->IsLocalCached() || std::exchange(entry->addToDownloadList, true)) continue;
        entry->priority = request.GetPriority();
        downloadingList.push_back(entry);
    }
    return std::nullopt;
}

void RequestScheduler::RunFrame() {
    ServeDownloads(downloadingList, ResLoader::maxDownloadThreadCount, &ResInfo::addToDownloadList);
    ServeDownloads(assetDownloadingList, ResLoader::maxAssetDownloadThreadCount,
                   &ResInfo::addToAssetDownloadList);
    ServeLoads();
    EndFinished(waitDownloadRequestList);
    EndFinished(waitLoadRequestList);
}

// An entry in both download queues has one operation, which the first to see it end takes.
template <class Item>
void RequestScheduler::ServeDownloads(std::deque<Item*>& queue, int32_t slots, bool ResInfo::*isQueued) {
    // The window of entries served at once, worked out anew as the queue shrinks; a negative limit
    // counts as 0. With five queued and 3 slots, the first loop visits indexes 2, 1 and 0. If one
    // of them ends, the second loop starts the entry that moved up to index 2.
    const auto headSize = [&] { return std::min<size_t>(std::max(slots, 0), queue.size()); };
    // From the back, so that an erase does not shift entries that are still to be visited.
    for (size_t index = headSize(); index-- > 0;) {
        Item* const item = queue[index];
        ResInfo& entry = EntryOf(item);
        // A download that is already running is seen through even if nobody holds the entry any
        // more.
        const bool isAbandoned = entry.operatingCount == 0 && !entry.isDownloading;
        if (!isAbandoned && !entry.isDownloading && !entry.downloaded) StartDownload(entry);
        if (entry.isDownloading && entry.wwwCaching->KeepWaiting()) continue;

        queue.erase(queue.begin() + index);
        entry.*isQueued = false;
        if (isAbandoned) return;
        // No longer set when the other queue has taken the operation; then the downloaded flag
        // alone tells how it went.
        if (entry.isDownloading) {
            const std::optional<std::string> error = TakeOperation(entry)->GetError();
            error ? OnDownloadFailed(*item, *error) : entry.Update(true);
        }
        if (entry.downloaded) entry.operateDownloadOver = true;
    }

    // Slots that came free are filled now, not a frame later.
    for (size_t index = 0; index < headSize(); ++index) {
        ResInfo& entry = EntryOf(queue[index]);
        if (entry.operatingCount > 0 && !entry.isDownloading && !entry.downloaded) StartDownload(entry);
    }
}

// Tells the download requests alone. If the entry also waits in assetDownloadingList and is still
// wanted, that queue finds it neither running nor downloaded and starts it again.
void RequestScheduler::OnDownloadFailed(const ResInfo& entry, const std::string& error) {
    FailHolders(waitDownloadRequestList, entry, error);
    Logger::Warning("download failed:" + entry.url + " error:" + error);
}

void RequestScheduler::OnDownloadFailed(const Asset& asset, const std::string& error) {
    FailHolders(waitLoadRequestList, asset, error);
    Logger::Warning("download asset failed:" + asset.GetPath() + " error:" + error);
}

void RequestScheduler::ServeLoads() {
    // Raised for each read started below but not lowered when one ends, so a slot that comes free
    // is filled in the next frame.
    int32_t inFlight =
        std::ranges::count_if(loadingList, [](Asset* asset) { return asset->GetInfo().isLoading; });
    for (size_t index = loadingList.size(); index-- > 0;) {
        Asset& asset = *loadingList[index];
        ResInfo& entry = asset.GetInfo();
        const auto dequeue = [&] {
            loadingList.erase(loadingList.begin() + index);
            entry.addToLoadList = false;
        };

        if (!entry.isLoading) {
            if (entry.operatingCount == 0) return dequeue();
            // isDownloading is tested as well as the queue mark, because the download may be
            // running for downloadingList.
            if (entry.addToAssetDownloadList || entry.isDownloading || !asset.IsDependencyReady()) continue;
            if (!entry.IsLocalCached()) {
                // The failed download has already given its error to the requests.
                dequeue();
                Logger::Warning("load failed:" + entry.url + " error: asset do not download");
                continue;
            }
            // Goes on rather than stopping, since assets nearer the front may have running reads
            // that have to be polled.
            if (inFlight >= ResLoader::maxAssetLoadThreadCount) continue;
            ++inFlight;
            StartLoad(asset);
        } else if (!entry.wwwCaching) {
            // Nothing should leave it so. It is read afresh once the mark is gone.
            Logger::Warning("asset already load or download：" + entry.url);
            entry.isLoading = false;
            continue;
        }
        if (entry.wwwCaching->KeepWaiting()) continue;
        dequeue();
        FinishLoad(asset);
    }
}

void RequestScheduler::FinishLoad(Asset& asset) {
    ResInfo& entry = asset.GetInfo();
    const std::unique_ptr<WWWCaching> read = TakeOperation(entry);
    if (!read->GetError()) return asset.Fill(read->TakeBundle(), read->GetInternalBytes());

    FailHolders(waitLoadRequestList, asset, *read->GetError());
    // These requests count the cached file as there, and it is about to lose its flag. A built-in
    // entry does not come from the cache, so they are left alone.
    if (!entry.IsBuildin()) FailHolders(waitDownloadRequestList, entry, *read->GetError());
    // The next request fetches a fresh copy.
    entry.Update(false);
}

// Records the error and no more: the requests end later, in EndFinished, so no callback runs while
// a queue is being walked. A later error replaces an earlier one.
template <class Request, class Item>
void RequestScheduler::FailHolders(const std::vector<Ref<Request>>& waiting, const Item& item,
                                   const std::string& error) {
    for (const Ref<Request>& request : waiting) {
        if (request->Holds(item)) request->SetErrorInfo(error);
    }
}

template <class Request>
void RequestScheduler::EndFinished(std::vector<Ref<Request>>& waiting) {
    // A callback may begin requests, and may empty the list.
    for (size_t index = waiting.size(); index-- > 0;) {
        // If three requests wait and the callback of the last empties the list, indexes 1 and 0
        // are past the end and are skipped. A request begun in a callback is added at the back,
        // behind the walk, and is first looked at in the next frame.
        if (index >= waiting.size() || !waiting[index]->ShouldEnd()) continue;
        const Ref<Request> request = waiting[index];
        // Removed before its callback runs, so that the callback can begin the same request again.
        waiting.erase(waiting.begin() + index);
        Guarded([&] { request->EndLoad(); });
    }
}

void RequestScheduler::Withdraw(Asset& asset) {
    for (const Ref<AssetRequest>& request : waitLoadRequestList) {
        // A request that has already failed keeps its first error.
        if (!request->GetError() && request->Needs(asset))
            request->SetErrorInfo("asset released:" + asset.GetPath());
    }
    ResInfo& entry = asset.GetInfo();
    // The queues hold plain pointers, so the asset must be out of them before it is released.
    if (std::exchange(entry.addToLoadList, false)) std::erase(loadingList, &asset);
    if (std::exchange(entry.addToAssetDownloadList, false)) std::erase(assetDownloadingList, &asset);
    // A read is dropped, but a download that downloadingList also waits for goes on for the
    // requests behind it.
    if (entry.isLoading || !entry.addToDownloadList) TakeOperation(entry);
}

void RequestScheduler::FailRequests(const std::string& error) {
    for (const auto& request : waitLoadRequestList) request->SetErrorInfo(error);
    for (const auto& request : waitDownloadRequestList) request->SetErrorInfo(error);
}

void RequestScheduler::DisposeRequests() {
    // The list is emptied before its requests are ended, so it does not change under the loop.
    for (const auto& request : std::exchange(waitLoadRequestList, {})) request->Dispose();
    for (const auto& request : std::exchange(waitDownloadRequestList, {})) request->Dispose();
}

std::vector<std::unique_ptr<WWWCaching>> RequestScheduler::EmptyQueues() {
    std::vector<std::unique_ptr<WWWCaching>> running;
    const auto empty = [&](auto& queue, bool ResInfo::*isQueued) {
        for (auto* item : std::exchange(queue, {})) {
            EntryOf(item).*isQueued = false;
            // An entry in two queues gives its operation to the first visit; the second finds null
            // and adds nothing. The waiting requests are not failed here, which is left to the
            // caller.
            if (auto operation = TakeOperation(EntryOf(item))) running.push_back(std::move(operation));
        }
    };
    empty(downloadingList, &ResInfo::addToDownloadList);
    empty(assetDownloadingList, &ResInfo::addToAssetDownloadList);
    empty(loadingList, &ResInfo::addToLoadList);
    return running;
}

std::vector<const ResInfo*> RequestScheduler::GetDownloading() const {
    std::vector<const ResInfo*> entries;
    const auto gather = [&](const auto& queue) {
        for (auto* item : queue) {
            if (EntryOf(item).isDownloading) entries.push_back(&EntryOf(item));
        }
    };
    gather(downloadingList);
    gather(assetDownloadingList);
    return entries;
}

}  // namespace veltrane

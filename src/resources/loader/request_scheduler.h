#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "resources/catalogue/catalogue.h"
#include "resources/loader/asset_request.h"
#include "resources/loader/download_request.h"

namespace veltrane {

// The queues of downloads and loads, and the requests that wait for them. Whatever takes an entry out of a
// queue unfinished also fails the requests that wait for it, so none waits for ever.
class RequestScheduler {
public:
    bool Begin(AssetRequest& request, Callback<void(AssetRequest&)> callback);
    bool Begin(DownloadRequest& request, Callback<void(DownloadRequest&)> callback);
    // Downloads, then loads, then callbacks, so that a result travels as far as it can within one frame.
    void RunFrame();

    // For an asset that is about to be released.
    void Withdraw(Asset& asset);
    void FailRequests(const std::string& error);
    void DisposeRequests();
    // Hands over the operations that were running; their results are not recorded.
    std::vector<std::unique_ptr<WWWCaching>> EmptyQueues();

    // Those of download requests first. One that both kinds of request wait for is listed twice.
    std::vector<const ResInfo*> GetDownloading() const;

private:
    template <class Request>
    bool Start(Request& request, Callback<void(Request&)> callback, std::vector<Ref<Request>>& waiting);
    // These two return the error when the request cannot be served.
    std::optional<std::string> Enqueue(AssetRequest& request);
    std::optional<std::string> Enqueue(DownloadRequest& request);

    template <class Item>
    void ServeDownloads(std::deque<Item*>& queue, int32_t slots, bool ResInfo::*isQueued);
    void OnDownloadFailed(const ResInfo& entry, const std::string& error);
    void OnDownloadFailed(const Asset& asset, const std::string& error);
    void ServeLoads();
    void FinishLoad(Asset& asset);

    template <class Request, class Item>
    static void FailHolders(const std::vector<Ref<Request>>& waiting, const Item& item,
                            const std::string& error);
    template <class Request>
    static void EndFinished(std::vector<Ref<Request>>& waiting);

    std::vector<Ref<AssetRequest>> waitLoadRequestList;
    std::vector<Ref<DownloadRequest>> waitDownloadRequestList;
    // Entries of the present catalogue, and assets of the loader's table.
    std::deque<ResInfo*> downloadingList;
    std::deque<Asset*> assetDownloadingList;
    std::deque<Asset*> loadingList;
};

}  // namespace veltrane

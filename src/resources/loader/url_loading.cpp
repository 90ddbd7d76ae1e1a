/*
 * Starts fetches by address as routines on the loader instance. The text loaders prepare a
 * transfer and pass it through LoadText to BeginWWWRequest, whose routine waits, calls back and
 * then disposes of the transfer. UrlAsset requests run their own Load routine instead.
 */
#include "resources/res_loader.h"
#include "resources/transfer/better_www.h"

namespace veltrane {
namespace {

Routine RunTransfer(Ref<BetterWWW> transfer, Callback<void(BetterWWW&)> callback) {
    // A script may hold the transfer for longer than this routine lasts, however it ends.
    const std::unique_ptr<BetterWWW, void (*)(BetterWWW*)> disposer(
        transfer.Get(), [](BetterWWW* ended) { ended->Dispose(); });
    co_await *transfer;
    callback(*transfer);
}

void LoadText(BetterWWW& transfer, ResLoader::TextCallback callback) {
    ResLoader::BeginWWWRequest(transfer, [callback](BetterWWW& ended) {
        // A failed transfer gives its error and no text, even if it received some.
        callback(ended.GetError(), ended.GetError() ? ResLoader::Text() : ended.GetText());
    });
}

}  // namespace

Ref<UrlAssetRequest> ResLoader::CreateUrlAssetRequest(UrlAssetType urlAssetType, std::string url,
                                                      bool cache) {
    return Make<UrlAssetRequest>(std::move(url), urlAssetType, cache);
}

bool ResLoader::BeginUrlAssetRequest(UrlAssetRequest& request, UrlAssetRequest::Completion callback) {
    if (request.isLoading) return false;
    // Content already at hand is reported before this returns. After a failure mainAsset is null,
    // so the request can be begun again.
    if (request.mainAsset) {
        callback(request);
        return true;
    }
    ResLoader& loader = *handle;
    request.callback = std::move(callback);
    // Marked before the routine starts, because EndLoad clears the mark and must not be overtaken
    // by it if the routine ends at once.
    request.isLoading = true;
    loader.StartRoutine(UrlAssetRequest::Load(request));
    return true;
}

void ResLoader::LoadTextFromFullUrl(std::string url, TextCallback callback) {
    LoadText(*BetterWWW::Create(std::move(url)), std::move(callback));
}

void ResLoader::LoadTextFromFullUrlByPost(std::string url, Text post, TextCallback callback) {
    const Ref<BetterWWW> transfer = BetterWWW::Create(std::move(url));
    transfer->AddRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    transfer->postString = std::move(post);
    LoadText(*transfer, std::move(callback));
}

void ResLoader::BeginWWWRequest(BetterWWW& transfer, Callback<void(BetterWWW&)> callback) {
    ResLoader& loader = *handle;
    transfer.Connect();
    loader.StartRoutine(RunTransfer(transfer, std::move(callback)));
}

}  // namespace veltrane

/*
 * Fetches content from an address and keeps it until it has gone unused for long enough. A request
 * is done on construction if content of its type is already kept; otherwise Load awaits the
 * transfer, makes the UrlAsset, ends the request and then files the content in LoaderState, by
 * address or in the uncached list.
 */
#include "resources/loader/url_asset.h"

#include "reflect/class.h"
#include "resources/loader/live_instances.h"
#include "resources/loader/loader_state.h"
#include "resources/transfer/better_www.h"

namespace veltrane {

void Describe(Enum<UrlAssetType>& type) { type.Names({"Bytes", "Text", "Texture"}); }

void UrlAsset::Describe(Class<UrlAsset>& type) {
    type.Field<&UrlAsset::bytes>("bytes");
    type.Field<&UrlAsset::text>("text");
    type.Field<&UrlAsset::texture>("texture");
    type.Method<&UrlAsset::AddLinkObject>("AddLinkObject", {"target"});
}

UrlAsset::UrlAsset(UrlAssetType type, const BetterWWW& transfer)
    : urlAssetType(type), time(Time::GetPreciseRealtime()) {
    if (type == UrlAssetType::Bytes) bytes = transfer.GetData();
    if (type == UrlAssetType::Text) text = transfer.GetText();
    if (type == UrlAssetType::Texture) texture = transfer.GetTexture();
}

bool UrlAsset::Unload(double seconds) {
    const double now = Time::GetPreciseRealtime();
    if (HasLiveInstance(refList)) {
        time = now;
        return false;
    }
    // Idle time runs from creation or from the last pass that found a linked object alive, not
    // from the moment that object died. With time 100 and seconds 30, a pass at 120 keeps the
    // content and one at 130 lets it go.
    if (time + seconds > now) return false;
    bytes = {};
    text.reset();
    if (const Ref<Texture2D> picture = std::move(texture)) picture->DestroyNow();
    return true;
}

void UrlAssetRequest::Describe(Class<UrlAssetRequest>& type) {
    type.Field<&UrlAssetRequest::urlAssetType>("urlAssetType");
    type.Field<&UrlAssetRequest::url>("url");
    type.Field<&UrlAssetRequest::cache>("cache");
    type.Property<&UrlAssetRequest::GetMainAsset>("mainAsset");
    type.Property<&UrlAssetRequest::GetError>("error");
    type.Property<&UrlAssetRequest::IsDone>("isDone");
    type.Method<&UrlAssetRequest::Abort>("Abort");
}

UrlAssetRequest::UrlAssetRequest(std::string address, UrlAssetType urlAssetType, bool cache)
    : url(std::move(address)), urlAssetType(urlAssetType), cache(cache) {
    const auto& kept = LoaderState::Get().urlAssets;
    const auto found = kept.find(url);
    // Content of another type does not serve, and a cached fetch then replaces it under the
    // address. The cache flag is not consulted, so a request with cache off is also given kept
    // content.
    if (found != kept.end() && found->second->urlAssetType == urlAssetType)
        EndLoad(std::nullopt, found->second);
}

void UrlAssetRequest::Abort() {
    callback = nullptr;
    // Set just for a running fetch, so an abort before the beginning does not spoil a later one.
    aborted = isLoading;
}

// Takes the reference by value, so the request lives across the wait even if its maker lets go of
// it.
Routine UrlAssetRequest::Load(Ref<UrlAssetRequest> request) {
    const Ref<BetterWWW> transfer = BetterWWW::Get(request->url);
    co_await *transfer;
    if (transfer->GetError()) {
        request->EndLoad(*transfer->GetError() + "<url>:" + request->url, nullptr);
    } else if (!request->aborted) {
        const Ref<UrlAsset> content = Make<UrlAsset>(request->urlAssetType, *transfer);
        request->EndLoad(std::nullopt, content);
        // Only now, so that a collection pass inside the callback cannot take it from under the caller.
        if (request->cache) {
            LoaderState::Get().urlAssets[request->url] = content;
        } else {
            LoaderState::Get().urlAssetsNoCache.push_back(content);
        }
    }
}

void UrlAssetRequest::EndLoad(std::optional<std::string> failure, Ref<UrlAsset> content) {
    isDone = true;
    isLoading = aborted = false;
    mainAsset = std::move(content);
    error = std::move(failure);
    // Comes last, so that the callback sees the finished state, and is moved out first, so that it
    // runs once.
    std::exchange(callback, nullptr)(*this);
}

}  // namespace veltrane

#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "engine/content/graphics/texture.h"
#include "engine/platform/http/web_request.h"
#include "resources/transfer/pooled.h"

namespace veltrane {

// A GET or POST of one address that restarts when it stalls, and retries after a network failure or a
// wrong size. Only asking KeepWaiting, once a frame, moves it on. Dropping the last Ref ends it.
//
//   const Ref<BetterWWW> transfer = BetterWWW::Get(url);
//   co_await *transfer;
//   if (!transfer->GetError()) Use(transfer->GetText());
class BetterWWW final : public Object, public Pooled {
public:
    static void Describe(Class<BetterWWW>& type);

    // Seconds of frame time without progress that count as a stall.
    static inline float DOWNLOAD_TIMEOUT = 30;
    // Real seconds since Create after which a stall, or another failure, is final.
    static inline float DOWNLOAD_MAX_TIMEOUT = 60;
    static inline float DOWNLOAD_ERROR_RETRYTIME = 60;

    // Sends nothing until Connect.
    static Ref<BetterWWW> Create(std::string url, bool useWebRequestAB = false);
    // Created and connected.
    static Ref<BetterWWW> Get(std::string url);
    BetterWWW(std::string url, bool useWebRequestAB);

    // Throws for a name that is already there.
    void AddRequestHeader(const std::string& name, const std::string& value);
    // Hands a body of the right size over on the HTTP thread, without waiting for a frame. The transfer then
    // has none itself.
    void SendBodyTo(std::function<void(Bytes)> receiver);
    // Starts a fresh attempt.
    void Connect();
    // Ends the transfer for good.
    void Dispose();

    bool KeepWaiting();
    bool IsDone() { return !KeepWaiting(); }
    // What IsDone last answered, without moving the transfer on.
    bool HasEnded() const { return !request || ended; }

    const std::string& GetUrl() const { return options.url; }
    // Of the last attempt, so it is also set while a retry is pending.
    const std::optional<std::string>& GetError() const { return error; }
    // The highest since Create, from 0 to 1.
    float GetDownloadProgress();
    int32_t GetDownloadedBytes() const;
    Bytes GetData() const;
    std::string GetText() const;
    // A new picture each time; 4 by 4 when the body is none that can be decoded.
    Ref<Texture2D> GetTexture() const;

    // Makes it a POST.
    std::optional<std::string> postString;
    // The body's expected length; 0 or less for any.
    int32_t size = 0;

private:
    bool CheckOutcome();
    bool CheckStall(float seconds);
    bool RetryIfTimeRemains();
    float GetElapsed() const;
    std::string DescribeState();

    WebRequest::Options options;
    std::optional<WebRequest> request;
    std::optional<std::string> error;
    const bool useWebRequestAB;  // a mark for scripts, with no effect
    const double startTime;
    float downloadProgress = 0;
    int32_t lastBytes = 0;
    int32_t lastFrame = -1;
    float stallTime = 0;
    float retryDelay = 0;
    bool ended = false;
    bool disposed = false;
};

}  // namespace veltrane

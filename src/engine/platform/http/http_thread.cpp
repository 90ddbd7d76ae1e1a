/*
 * Runs web requests on a background thread. Add queues an exchange under the mutex and wakes the
 * thread, starting it if need be. Run then loops: it takes the arrivals, reads local files itself,
 * hands the others to curl, drops abandoned transfers, finishes ended ones and sleeps in
 * curl_multi_poll until there is more to do.
 */
#include "engine/platform/http/http_thread.h"

#include <curl/curl.h>

#include <filesystem>
#include <unordered_map>

#include "base/files.h"
#include "base/never_destroyed.h"
#include "base/percent_encoding.h"
#include "engine/platform/http/curl_transfer.h"
#include "engine/scene/frame_loop.h"

namespace veltrane::inline Engine {
namespace {

using Result = WebRequest::Result;

constexpr std::string_view fileScheme = "file://";
constexpr long keptConnections = 64;
constexpr int longestSleepMilliseconds = 10'000;

bool IsLocal(std::string_view url) { return url.starts_with('/') || url.starts_with(fileScheme); }

bool IsFile(const std::string& path) {
    std::error_code ignored;
    // The system would end the path at a zero byte and so look at another file.
    return path.find('\0') == path.npos && std::filesystem::is_regular_file(path, ignored);
}

void ReadLocalFile(HttpExchange& exchange) {
    std::string path = exchange.options.url;
    if (path.starts_with(fileScheme)) {
        path.erase(0, fileScheme.size());
        // Callers often put a plain path after the scheme, without escaping it.
        if (!IsFile(path)) path = PercentDecode(path);
    }
    if (!IsFile(path)) return exchange.Finish(Result::HttpError, "HTTP/1.1 404 Not Found");
    try {
        Bytes content = Bytes::Adopt(ReadFile(path));
        exchange.received = content.size();
        exchange.Finish(Result::Success, "", std::move(content));
    } catch (const std::exception& failure) {
        exchange.Finish(Result::HttpError, failure.what());
    }
}

}  // namespace

HttpThread& HttpThread::Get() { return NeverDestroyed<HttpThread>(); }

HttpThread::HttpThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    FrameLoop::Add(Stage::Shutdown, [this] { Stop(); });
}

void HttpThread::Add(std::shared_ptr<HttpExchange> exchange) {
    if (!multi) {
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, keptConnections);
        // `multi` and `stopping` are set before the thread starts, since Run reads both.
        stopping = false;
        thread = std::thread([this] { Run(); });
    }
    {
        const std::lock_guard lock(mutex);
        arrivals.push_back(std::move(exchange));
    }
    // A wake-up that comes before the poll is remembered and ends the next one at once, so an
    // arrival does not wait out the sleep.
    Wake();
}

void HttpThread::Wake() {
    if (multi) curl_multi_wakeup(multi);
}

void HttpThread::Stop() {
    if (!multi) return;
    stopping = true;
    Wake();
    // Joining first lets Run destroy its transfers, which still need `multi`.
    thread.join();
    TakeArrivals();
    curl_multi_cleanup(std::exchange(multi, nullptr));
}

std::vector<std::shared_ptr<HttpExchange>> HttpThread::TakeArrivals() {
    const std::lock_guard lock(mutex);
    // Emptying the queue in one go keeps the lock short, so Add does not wait while a file is
    // read.
    return std::exchange(arrivals, {});
}

void HttpThread::Run() {
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> transfers;
    while (!stopping) {
        for (const auto& exchange : TakeArrivals()) {
            if (exchange->abandoned) continue;
            if (IsLocal(exchange->options.url)) {
                ReadLocalFile(*exchange);
            } else {
                auto transfer = std::make_unique<CurlTransfer>(multi, exchange);
                CURL* const handle = transfer->GetHandle();
                transfers[handle] = std::move(transfer);
            }
        }
        std::erase_if(transfers, [](const auto& entry) { return entry.second->IsAbandoned(); });

        int ignored;
        curl_multi_perform(multi, &ignored);
        while (const CURLMsg* message = curl_multi_info_read(multi, &ignored)) {
            const auto ended = transfers.extract(message->easy_handle);
            // The transfer is destroyed at the end of this step, taking its handle off `multi`.
            // That invalidates `message`, so its result has to be read before.
            ended.mapped()->Finish(message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, longestSleepMilliseconds, nullptr);
    }
}

}  // namespace veltrane::inline Engine

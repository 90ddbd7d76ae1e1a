#pragma once

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/platform/http/web_request.h"

namespace veltrane::inline Engine {

// What a WebRequest and the HTTP thread share. `error` and `body` are final once `result` is.
struct HttpExchange {
    // Bodies are held in memory, and catalogues count sizes in 32 bits.
    static constexpr int64_t maxBodySize = INT32_MAX;

    void Finish(WebRequest::Result outcome, std::string failure, Bytes content = {}) {
        error = std::move(failure);
        body = std::move(content);
        const std::lock_guard lock(ending);
        if (outcome == WebRequest::Result::Success && options.takeBody && !abandoned)
            options.takeBody(std::exchange(body, {}));
        result = outcome;
    }

    void Abandon() {
        const std::lock_guard lock(ending);
        abandoned = true;
    }

    WebRequest::Options options;
    std::atomic<WebRequest::Result> result = WebRequest::Result::InProgress;
    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = 0;
    std::atomic<bool> abandoned = false;
    std::string error;
    Bytes body;
    std::mutex ending;
};

}  // namespace veltrane::inline Engine

/*
 * Checks a request, queues its exchange on the HTTP thread and answers questions from the state
 * they share.
 */
#include "engine/platform/http/web_request.h"

#include <algorithm>

#include "base/error.h"
#include "engine/platform/http/http_thread.h"

namespace veltrane::inline Engine {

WebRequest::WebRequest(Options options) : exchange(std::make_shared<HttpExchange>()) {
    constexpr std::string_view lineEnds("\r\n\0", 3);
    for (const auto& [name, value] : options.headers) {
        // A value of "b\r\nC: d" would otherwise send a second header, C.
        if (name.empty() || (name + value).find_first_of(lineEnds) != name.npos)
            throw Error("a request header must have a name and be one line");
    }
    exchange->options = std::move(options);
    HttpThread::Get().Add(exchange);
}

WebRequest::~WebRequest() {
    if (!KeepWaiting()) return;
    // Waits for a takeBody that is under way and prevents a later one.
    exchange->Abandon();
    HttpThread::Get().Wake();
}

WebRequest::Result WebRequest::GetResult() const { return exchange->result; }

float WebRequest::GetProgress() const {
    if (GetResult() == Result::Success || GetResult() == Result::HttpError) return 1;
    const int64_t expected = exchange->expected;
    return expected > 0 ? std::min(static_cast<float>(GetDownloadedBytes()) / expected, 1.0f) : 0;
}

int64_t WebRequest::GetDownloadedBytes() const { return exchange->received; }

// The HTTP thread writes `error` and `body` without a lock for readers, so they are read only
// after `result` has left InProgress.
std::string WebRequest::GetError() const { return KeepWaiting() ? "" : exchange->error; }

Bytes WebRequest::GetBody() const { return KeepWaiting() ? Bytes() : exchange->body; }

}  // namespace veltrane::inline Engine

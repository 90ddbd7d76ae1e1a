#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace veltrane::inline Engine {

struct HttpExchange;

// One attempt to fetch an address, made in the background. It has no time-out and no retry of its own.
// Destroying it abandons the attempt.
//
// Connections are reused and redirects followed, though never from HTTPS to HTTP. Certificates are checked
// against the system's authorities and those in the file that SSL_CERT_FILE names.
class WebRequest {
public:
    struct Options {
        // "http://", "https://", "file://" or an absolute path. A local file that cannot be read counts as
        // an HTTP error.
        std::string url;
        std::map<std::string, std::string> headers;
        // Makes it a POST.
        std::optional<std::string> postBody;
        // Gets the body, which the request then does not keep. Called on the HTTP thread just before success
        // shows, and never once the request is destroyed. It must be quick.
        std::function<void(Bytes body)> takeBody;
    };

    enum class Result { InProgress, Success, NetworkError, HttpError };

    // Throws for a header with a line break in it.
    explicit WebRequest(Options options);
    WebRequest(const WebRequest&) = delete;
    ~WebRequest();

    Result GetResult() const;
    bool KeepWaiting() const { return GetResult() == Result::InProgress; }

    // 0 to 1. Stays 0 until the end when the server announces no length.
    float GetProgress() const;
    int64_t GetDownloadedBytes() const;
    // Empty unless the request has failed.
    std::string GetError() const;
    // None until a whole answer has arrived; an HTTP error has a body too.
    Bytes GetBody() const;

private:
    std::shared_ptr<HttpExchange> exchange;
};

}  // namespace veltrane::inline Engine

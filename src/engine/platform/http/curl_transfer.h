#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/platform/http/http_exchange.h"

namespace veltrane::inline Engine {

// An exchange while curl works on it. Lives on the HTTP thread, and in `multi` as long as it exists.
class CurlTransfer {
public:
    CurlTransfer(CURLM* multi, std::shared_ptr<HttpExchange> exchange);
    CurlTransfer(const CurlTransfer&) = delete;
    ~CurlTransfer();

    CURL* GetHandle() const { return handle; }
    bool IsAbandoned() const { return exchange->abandoned; }
    void Finish(CURLcode code);

private:
    void SetUpHeadersAndBody();
    static size_t OnHeader(char* data, size_t, size_t length, void* self);
    static size_t OnData(char* data, size_t, size_t length, void* self);

    CURLM* const multi;
    CURL* const handle = curl_easy_init();
    const std::shared_ptr<HttpExchange> exchange;
    curl_slist* headers = nullptr;
    std::string statusLine;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace veltrane::inline Engine

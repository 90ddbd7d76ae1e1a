/*
 * Carries out one HTTP exchange with a curl easy handle. The constructor sets the options and
 * joins the multi handle; curl then calls OnHeader and OnData as the answer comes in, and Finish
 * turns curl's verdict and the status code into the result. Curl holds pointers to this object, so
 * it must not move while the handle exists.
 */
#include "engine/platform/http/curl_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "base/percent_encoding.h"
#include "base/text.h"

namespace veltrane::inline Engine {
namespace {

constexpr long maxRedirects = 32;
constexpr long receiveBufferSize = 256 << 10;
// A larger body has to arrive before it is given memory.
constexpr curl_off_t maxReservation = 64 << 20;

}  // namespace

CurlTransfer::CurlTransfer(CURLM* multi, std::shared_ptr<HttpExchange> shared)
    : multi(multi), exchange(std::move(shared)) {
    const std::string url = PercentEncode(exchange->options.url, "");
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // An address that starts as HTTPS may be redirected to HTTPS alone.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     ToLower(url).starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects);
    if (const char* authorities = std::getenv("SSL_CERT_FILE"))
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities);
    // Curl may otherwise use signals for time-outs, which do not suit a program with threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, receiveBufferSize);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    SetUpHeadersAndBody();
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

CurlTransfer::~CurlTransfer() {
    // The handle has to leave `multi` before its clean-up. Curl uses the header list without
    // copying it, so that is freed last.
    curl_multi_remove_handle(multi, handle);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
}

void CurlTransfer::SetUpHeadersAndBody() {
    const WebRequest::Options& options = exchange->options;
    for (const auto& [name, value] : options.headers) {
        // To curl, "Name:" removes a header and "Name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers = curl_slist_append(headers, line.c_str());
    }
    if (options.postBody) {
        // Or a large body would wait for a go-ahead that many servers never send.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(options.postBody->size()));
        // Curl does not copy the body; `exchange` keeps it alive. The explicit size lets it
        // contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, options.postBody->data());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
}

size_t CurlTransfer::OnHeader(char* data, size_t, size_t length, void* self) {
    const std::string_view line(data, length);
    // After redirects there are several status lines, and the last one stays.
    if (line.starts_with("HTTP/")) static_cast<CurlTransfer*>(self)->statusLine = SanitizeUtf8(Trim(line));
    return length;
}

size_t CurlTransfer::OnData(char* data, size_t, size_t length, void* self) try {
    CurlTransfer& transfer = *static_cast<CurlTransfer*>(self);
    // True for the first piece. An unknown length is announced as -1 and reserves nothing; 100 MiB
    // reserves 64 MiB.
    if (transfer.body.empty()) {
        curl_off_t announced = 0;
        curl_easy_getinfo(transfer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        transfer.exchange->expected = announced;
        transfer.body.reserve(std::clamp<curl_off_t>(announced, 0, maxReservation));
    }
    if (transfer.body.size() + length > HttpExchange::maxBodySize) return CURL_WRITEFUNC_ERROR;
    transfer.body.append(data, length);
    transfer.exchange->received = transfer.body.size();
    return length;
} catch (const std::bad_alloc&) {
    // An exception must not pass through curl's C code, so running out of memory stops the
    // transfer and ends as a network error.
    return CURL_WRITEFUNC_ERROR;
}

void CurlTransfer::Finish(CURLcode code) {
    using Result = WebRequest::Result;
    if (code != CURLE_OK)
        return exchange->Finish(Result::NetworkError, *errorText ? errorText : curl_easy_strerror(code));

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // 204 / 100 is 2, a success; 304 joins it, as the answer to a conditional request. 404 gives 4
    // and fails, with the status line as its error.
    const bool succeeded = status / 100 == 2 || status == 304;
    exchange->Finish(succeeded ? Result::Success : Result::HttpError, succeeded ? "" : statusLine,
                     Bytes::Adopt(std::move(body)));
}

}  // namespace veltrane::inline Engine

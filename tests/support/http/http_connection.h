#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/http/http_server.h"

struct ssl_st;

namespace veltrane::test {

// The server's end of one connection. Reading and writing block.
class HttpConnection {
public:
    // Takes over the socket. Speaks TLS when given a context.
    HttpConnection(int socket, ssl_ctx_st* tls);
    HttpConnection(const HttpConnection&) = delete;
    ~HttpConnection();

    // Nothing once the client has gone.
    std::optional<HttpRequest> ReadRequest();
    bool Write(std::string_view bytes);
    // From any thread: makes reading and writing fail.
    void Interrupt();

private:
    bool ReadMore();

    const int socket;
    ssl_st* session = nullptr;
    std::string unread;
};

}  // namespace veltrane::test

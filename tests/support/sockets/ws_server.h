#pragma once

#include <cstdio>
#include <string>

namespace veltrane::test {

// Runs ws_server.mjs, an echo server built on the npm package `ws`, on a free loopback port.
class WsServer {
public:
    // Speaks TLS when given a PEM file with its key and certificate.
    explicit WsServer(const std::string& pemFile = "");
    WsServer(const WsServer&) = delete;
    ~WsServer();

    std::string Url(const std::string& host = "127.0.0.1") const;

private:
    std::FILE* process;
    bool secure;
    int port = 0;
    int processId = 0;
};

}  // namespace veltrane::test

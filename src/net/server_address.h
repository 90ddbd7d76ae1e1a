#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane::Net {

// How a TCP connection chooses among the addresses of its host. Any other value means Fallback.
enum class ConnectType : int32_t {
    Default,   // one after the other, IPv4 first
    FastIp,    // all at once; the first to connect wins
    Fallback,  // one after the other, in the system's order
};

struct ServerAddress {
    enum class Protocol { Tcp, WebSocket, SecureWebSocket };

    // "ws://host[:port][/path]", the same with "wss://", or "host:port". Throws when malformed.
    static ServerAddress Parse(std::string_view url);

    Protocol protocol = Protocol::Tcp;
    std::string host;  // without the brackets of an IPv6 address
    uint16_t port = 0;
    // For the WebSocket handshake: its Host header, and the path with the query.
    std::string authority;
    std::string target;
};

}  // namespace veltrane::Net

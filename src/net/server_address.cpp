/*
 * Splits an address into the parts needed to connect and, for WebSocket, to shake hands. The
 * scheme picks the path: ws and wss go through ParseWebAddress with their default ports, and
 * anything else is taken as raw TCP, which must name a port. Malformed hosts and ports throw.
 */
#include "net/server_address.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "base/percent_encoding.h"
#include "base/text.h"

namespace veltrane::Net {
namespace {

bool IsPrintableAscii(char character) { return character > ' ' && character <= '~'; }

std::string ParseHost(std::string_view text) {
    if (text.starts_with('[') && text.ends_with(']')) text = text.substr(1, text.size() - 2);
    if (text.empty() || !std::ranges::all_of(text, IsPrintableAscii)) {
        throw Error("Invalid address: the host is missing or malformed");
    }
    return std::string(text);
}

uint16_t ParsePort(std::string_view text) {
    const auto port = ParseInt32(text);
    if (!port || *port < 0 || *port > std::numeric_limits<uint16_t>::max()) {
        throw Error("Invalid address: the port is not a number from 0 to 65535");
    }
    return static_cast<uint16_t>(*port);
}

// Escaping keeps a line break or a space from changing the request.
std::string ParseTarget(std::string_view text) {
    // The fragment is cut off, and an empty text becomes "/".
    return (text.starts_with('/') ? "" : "/") + PercentEncode(text.substr(0, text.find('#')), "");
}

ServerAddress ParseWebAddress(std::string_view text, ServerAddress::Protocol protocol, uint16_t defaultPort) {
    std::string_view host = text.substr(0, text.find_first_of("/?#"));
    const std::string target = ParseTarget(text.substr(host.size()));
    // Anything up to the last '@' is user information and takes no part in the connection.
    if (const size_t at = host.rfind('@'); at != host.npos) host.remove_prefix(at + 1);

    uint16_t port = defaultPort;
    // In "[::1]" the last colon belongs to the address, so no port is read from it; in "[::1]:81"
    // the last colon does begin the port.
    if (const size_t colon = host.rfind(':'); colon != host.npos && !host.ends_with(']')) {
        port = ParsePort(host.substr(colon + 1));
        host = host.substr(0, colon);
    }
    const std::string authority = port == defaultPort ? std::string(host) : fmt::format("{}:{}", host, port);
    return {protocol, ParseHost(host), port, authority, target};
}

}  // namespace

ServerAddress ServerAddress::Parse(std::string_view url) {
    if (url.starts_with("ws://")) return ParseWebAddress(url.substr(5), Protocol::WebSocket, 80);
    if (url.starts_with("wss://")) return ParseWebAddress(url.substr(6), Protocol::SecureWebSocket, 443);

    const size_t colon = url.rfind(':');
    if (colon == url.npos) throw Error("Invalid address: the port is missing");
    return {Protocol::Tcp, ParseHost(url.substr(0, colon)), ParsePort(url.substr(colon + 1))};
}

}  // namespace veltrane::Net

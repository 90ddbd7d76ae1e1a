/*
 * Checks how an address text is split into host, port, authority and target, and which texts are
 * refused.
 */
#include "net/server_address.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/error.h"

namespace veltrane::Net {
namespace {

TEST(ServerAddress, SplitsHostPortAndTarget) {
    // Without a scheme the last colon divides host and port. With one, the port defaults to 80 or
    // 443, user info and fragment are dropped, and line breaks in the target are escaped so that
    // they cannot end the request line.
    const std::pair<const char*, const char*> cases[] = {
        {"game.example:7000", "game.example|7000||"},
        {"::1:7000", "::1|7000||"},
        {"[::1]:7000", "::1|7000||"},
        {"ws://game.example", "game.example|80|game.example|/"},
        {"wss://game.example?id=a:b#top", "game.example|443|game.example|/?id=a:b"},
        {"wss://[::1]/a", "::1|443|[::1]|/a"},
        {"ws://me:secret@[::1]:81/a", "::1|81|[::1]:81|/a"},
        {"ws://h/a b\r\nCookie:é", "h|80|h|/a%20b%0D%0ACookie:%C3%A9"},
    };
    for (auto [url, expected] : cases) {
        const auto address = ServerAddress::Parse(url);
        EXPECT_EQ(fmt::format("{}|{}|{}|{}", address.host, address.port, address.authority, address.target),
                  expected);
    }
}

TEST(ServerAddress, RefusesWhatIsMalformed) {
    // 65536 is one above the highest port, and the scheme must be in lower case.
    for (const char* url : {"", "host", "host:", "host:x", "host:-1", "host:65536", ":80", "WS://host",
                            "ws://", "ws://h:x/", "ws://h\r\nx/"}) {
        EXPECT_THROW(ServerAddress::Parse(url), Error) << url;
    }
}

}  // namespace
}  // namespace veltrane::Net

/*
 * Dials loopback listeners with several strategies and checks which address was reached or which
 * failure came out. Dial starts DialInto on the IO thread and blocks until that coroutine has put
 * its one text result into a promise. Listeners on different 127.0.0.x addresses make the result
 * tell who answered.
 */
#include "net/transport/dialer.h"

#include <gtest/gtest.h>

#include <future>

#include "base/error.h"
#include "support/sockets/peer.h"

namespace veltrane::Net {
namespace {

using test::Listener;

Tcp::endpoint EndpointOf(const Listener& listener) {
    const auto address = ServerAddress::Parse(listener.Address());
    return {asio::ip::make_address(address.host), address.port};
}

// The parameters are taken by value because the coroutine outlives the lambda that spawns it.
Task<> DialInto(std::shared_ptr<std::promise<std::string>> outcome, ConnectType strategy,
                std::vector<Tcp::endpoint> endpoints) {
    Dialer dialer(strategy);
    try {
        const auto socket = co_await dialer.Connect(endpoints);
        outcome->set_value(socket->remote_endpoint().address().to_string());
    } catch (const std::exception& exception) {
        outcome->set_value(FailureOf(exception).message);
    }
}

// The address that was reached, or the failure.
std::string Dial(ConnectType strategy, const std::vector<Tcp::endpoint>& endpoints) {
    // The promise is shared because get() can return while set_value is still finishing on the IO
    // thread.
    const auto outcome = std::make_shared<std::promise<std::string>>();
    auto result = outcome->get_future();
    IoThread::Start([=] { IoThread::Spawn(DialInto(outcome, strategy, endpoints)); });
    return result.get();
}

TEST(Dialer, EveryStrategyGetsPastAnAddressThatRefuses) {
    Listener refusing("127.0.0.2"), accepting("127.0.0.3");
    refusing.Refuse();
    for (const int32_t value : {0, 1, 2, 5}) {
        const auto strategy = static_cast<ConnectType>(value);
        EXPECT_EQ(Dial(strategy, {EndpointOf(refusing), EndpointOf(accepting)}), "127.0.0.3");
        EXPECT_EQ(Dial(strategy, {EndpointOf(refusing), EndpointOf(refusing)}), "Connection refused");
        // With no address to try there is no error code to report either, hence this text.
        EXPECT_EQ(Dial(strategy, {}), "no error");
    }
}

TEST(Dialer, OnlyDefaultPutsIpv4First) {
    // Optional, because the constructor throws where ::1 cannot be used, and the test is then
    // skipped.
    std::optional<Listener> six;
    try {
        six.emplace("::1");
    } catch (const Error&) {
        GTEST_SKIP() << "no IPv6 on loopback";
    }
    Listener four;
    EXPECT_EQ(Dial(ConnectType::Default, {EndpointOf(*six), EndpointOf(four)}), "127.0.0.1");
    EXPECT_FALSE(six->HasCaller());
    EXPECT_EQ(Dial(ConnectType::Fallback, {EndpointOf(*six), EndpointOf(four)}), "::1");
}

TEST(Dialer, FastIpCallsAllAtOnceAndLeavesNoLoserOpen) {
    Listener first("127.0.0.2"), second("127.0.0.3");
    EXPECT_TRUE(Dial(ConnectType::FastIp, {EndpointOf(first), EndpointOf(second)}).starts_with("127.0.0."));
    // Either address may win. Both listeners were called, and both see the end of the connection
    // without a byte.
    EXPECT_EQ(first.Accept().ReadToEnd(), "");
    EXPECT_EQ(second.Accept().ReadToEnd(), "");
}

}  // namespace
}  // namespace veltrane::Net

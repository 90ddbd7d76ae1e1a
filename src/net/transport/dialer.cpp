/*
 * Turns a host name, an address or a list of endpoints into one connected socket, trying the
 * endpoints in batches. Each batch is a Race, kept alive by the handlers of its attempts, while
 * the dialer holds it only weakly so that Cancel can reach it. Batches follow one another until
 * one yields a socket, the dialer is cancelled or the endpoints run out.
 */
#include "net/transport/dialer.h"

#include <algorithm>
#include <list>

#include "base/error.h"

namespace veltrane::Net {

struct Dialer::Race {
    void Start(const std::shared_ptr<Race>& self, const Tcp::endpoint& endpoint) {
        Tcp::socket& attempt = attempts.emplace_back(IoThread::GetExecutor());
        ++unfinished;
        // The handler may keep a reference to the socket because a list does not move its elements
        // when more are added.
        attempt.async_connect(endpoint, [self, &attempt](ErrorCode error) { self->Finish(attempt, error); });
    }

    void Finish(Tcp::socket& attempt, ErrorCode error) {
        if (error) {
            failure = error;
        } else if (attempt.is_open()) {
            // Moving the socket out first keeps CloseAttempts from closing the winner. An attempt
            // whose success was already queued finds its socket closed and cannot replace it.
            winner.emplace(std::move(attempt));
            CloseAttempts();
        }
        // Losers count too: with three attempts and the second connecting first, the other two
        // must still report before the count reaches 0.
        if (--unfinished == 0) over.Notify();
    }

    void CloseAttempts() {
        ErrorCode ignored;
        for (Tcp::socket& attempt : attempts) attempt.close(ignored);
    }

    std::list<Tcp::socket> attempts;
    size_t unfinished = 0;
    std::optional<Tcp::socket> winner;
    ErrorCode failure;
    Signal over;
};

Task<std::optional<Tcp::socket>> Dialer::Connect(std::string host, uint16_t port) {
    std::vector<Tcp::endpoint> endpoints;
    ErrorCode notLiteral;
    const auto literal = asio::ip::make_address(host, notLiteral);
    if (notLiteral) {
        Tcp::resolver resolver(IoThread::GetExecutor());
        const std::string service = std::to_string(port);
        const auto found = co_await resolver.async_resolve(host, service, Tcp::resolver::numeric_service,
                                                           asio::use_awaitable);
        endpoints.assign(found.begin(), found.end());
    } else {
        // Look-ups take turns, and an address need not wait behind a slow one.
        endpoints.emplace_back(literal, port);
    }
    co_return co_await Connect(std::move(endpoints));
}

Task<std::optional<Tcp::socket>> Dialer::Connect(std::vector<Tcp::endpoint> endpoints) {
    if (strategy == ConnectType::Default) {
        std::ranges::stable_partition(endpoints, [](const auto& each) { return each.address().is_v4(); });
    }
    // With four endpoints, FastIp makes one batch of four, and any other strategy four batches of
    // one.
    const size_t together = strategy == ConnectType::FastIp ? endpoints.size() : 1;
    for (size_t first = 0; first < endpoints.size() && !cancelled; first += together) {
        auto socket = co_await TryAtOnce(std::span(endpoints).subspan(first, together));
        if (socket && !cancelled) co_return socket;
    }
    if (cancelled) co_return std::nullopt;
    if (lastFailure) throw boost::system::system_error(lastFailure);
    throw Error("no error");
}

Task<std::optional<Tcp::socket>> Dialer::TryAtOnce(std::span<const Tcp::endpoint> endpoints) {
    const auto race = std::make_shared<Race>();
    running = race;
    for (const Tcp::endpoint& endpoint : endpoints) race->Start(race, endpoint);
    // A notification is not remembered, but none can be missed: the handlers run on this same
    // thread, and not before this coroutine suspends.
    co_await race->over.Wait();
    lastFailure = race->failure;
    co_return std::move(race->winner);
}

void Dialer::Cancel() {
    cancelled = true;
    if (const auto race = running.lock()) race->CloseAttempts();
}

}  // namespace veltrane::Net

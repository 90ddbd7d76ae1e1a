#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/server_address.h"
#include "net/transport/io_thread.h"

namespace veltrane::Net {

// Makes one TCP connection by one of the connect strategies.
class Dialer {
public:
    explicit Dialer(ConnectType strategy) : strategy(strategy) {}

    // Both throw the failure of the attempt that ended last, and give nothing when cancelled.
    Task<std::optional<Tcp::socket>> Connect(std::string host, uint16_t port);
    Task<std::optional<Tcp::socket>> Connect(std::vector<Tcp::endpoint> endpoints);

    // Closes the attempts that are under way and starts no more.
    void Cancel();

private:
    struct Race;

    Task<std::optional<Tcp::socket>> TryAtOnce(std::span<const Tcp::endpoint> endpoints);

    const ConnectType strategy;
    std::weak_ptr<Race> running;
    ErrorCode lastFailure;
    bool cancelled = false;
};

}  // namespace veltrane::Net

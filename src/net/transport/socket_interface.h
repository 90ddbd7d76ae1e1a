#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "net/server_address.h"
#include "net/transport/io_thread.h"

namespace veltrane::Net {

// The transport of one connection of a script socket. It lives on the I/O thread, where one read and one
// send may be under way at a time.
class ISocket {
public:
    virtual ~ISocket() = default;

    virtual bool IsConnected() const = 0;
    // Throws when the connection cannot be made. After a close it may end without one instead.
    virtual Task<> ConnectAsync(ServerAddress address) = 0;
    // `moreFollows` lets the bytes wait for the next send. A failure shows in a read, so that what the peer
    // sent before it is not lost.
    virtual Task<> SendAsync(std::span<const uint8_t> bytes, bool moreFollows) = 0;
    // Gives the count, which is 0 when the peer has closed.
    virtual Task<size_t> ReadAsync(std::span<uint8_t> buffer) = 0;
    // Starts closing and returns at once.
    virtual void CloseAsync() = 0;

    // Called whenever sent bytes have moved on toward the peer.
    std::function<void()> onSendProgress = [] {};
};

// Carries bytes unchanged.
std::unique_ptr<ISocket> MakeTcpSocket(ConnectType strategy);

// Each send is one binary message. Each read is one message of either kind, or as much of it as fits; an
// empty message reads as 0, like the peer's close. Pings are answered during reads, and none are sent.
std::unique_ptr<ISocket> MakeWebSocket();

}  // namespace veltrane::Net

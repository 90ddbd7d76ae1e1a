#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/callback.h"
#include "net/connection.h"
#include "reflect/object.h"

namespace veltrane::Net {

enum class SocketState : uint8_t { connecting, opened, error, closed };

// The scripts' browser-like socket: one connection, by WebSocket for an address that begins with "ws://" or
// "wss://" and by raw TCP for "host:port". Everything here, the events included, runs on the main thread.
//
// A failure is not thrown. It puts the socket in the error state, and the next fixed step reports it with
// `onerror` and then `onclose`. An exception from an open or message handler is such a failure.
class TcpWebSocket final : public Object, private Connection::Listener {
public:
    static void Describe(Class<TcpWebSocket>& type);

    static constexpr int32_t version = 4;
    // A ConnectType, for the raw TCP connections started from now on.
    static inline int32_t connectType = 0;

    // Make one with Make: the manager keeps it until it is closed or its failure is reported. Throws only
    // when a send buffer of that size cannot be had.
    explicit TcpWebSocket(const std::optional<std::string>& url, uint32_t sendPkgMaxSize = 131072);
    ~TcpWebSocket() override;

    // May be called while connecting; does nothing after a failure or a close. While the send buffer is
    // full it waits for the peer, and fails the socket if there is no hope of room.
    void Send(std::span<const uint8_t> bytes);
    // Copies the next bytes of the chunk that `onmessage` is announcing, and gives their count. What the
    // handlers leave is lost; outside them there is nothing.
    size_t Recv(std::span<uint8_t> destination);
    // Drops unsent bytes. With `notify`, calls `onclose` at once, unless it has had its turn.
    void Close(bool notify);
    // The fixed-step report, for the manager.
    void Update();

    SocketState GetState() const { return state; }

    // Emptied when the connection is over, because a script's handlers usually hold the socket in turn.
    Event<> onopen;
    Event<int32_t> onmessage;  // the byte count of one read
    Event<const std::string&> onerror;
    Event<> onclose;

private:
    void OnOpened() override;
    void OnChunk(std::span<const uint8_t> bytes) override;
    void OnFailed(const SocketFailure& failure) override;

    bool IsLive() const { return state == SocketState::connecting || state == SocketState::opened; }
    template <class Work>
    void FailOnException(Work work);
    // Leaves the manager and closes the transport. False when there is none, or this has been done before.
    bool Retire();
    void ForgetHandlers();
    void StopListening();

    std::shared_ptr<Connection> connection;  // until nothing more is wanted from it
    SocketState state = SocketState::connecting;
    std::string error;
    std::span<const uint8_t> unread;
    bool hasTransport = false;
    bool isWebSocket = false;
    bool awaitsChunk = false;  // open, and not inside a handler
};

}  // namespace veltrane::Net

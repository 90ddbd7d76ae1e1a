#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "net/ring_buffer.h"
#include "net/server_address.h"
#include "net/socket_failure.h"

namespace veltrane::Net {

// Joins a script socket on the main thread to its transport on the I/O thread. Sends travel through a
// ring. Reads run ahead into a bounded backlog, which is handed over once a frame. The public members are
// for the main thread.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Called on the main thread, in the order in which things happened on the wire.
    class Listener {
    public:
        virtual void OnOpened() = 0;
        // The bytes last for the call.
        virtual void OnChunk(std::span<const uint8_t> bytes) = 0;
        virtual void OnFailed(const SocketFailure& failure) = 0;

    protected:
        ~Listener() = default;
    };

    static constexpr size_t largestChunk = 524288;

    Connection(Listener& listener, uint32_t ringSize) : listener(&listener), sendRingBuffer(ringSize) {}

    void Open(const ServerAddress& address, ConnectType strategy);
    // Until then, sends only collect in the ring.
    void StartSending();
    // Waits while the ring is full. Throws when room will not come, and has then queued nothing.
    void Send(std::span<const uint8_t> payload);
    // Drops what is still in the ring. Send must not be called afterwards.
    void Close();
    // The listener hears no more.
    void Detach() { listener = nullptr; }

private:
    class Pump;

    struct Arrivals {
        bool opened = false;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> chunkSizes;
        std::optional<SocketFailure> failure;
    };

    void WaitForRoom(size_t count);
    void TellPump(void (Pump::*what)());
    // From either thread: has Deliver called in the next frame, once.
    void RequestDelivery();
    void Deliver();
    void TakeBacklog();

    // The main thread's.
    Listener* listener;
    Arrivals taken;
    size_t nextChunk = 0;
    size_t nextByte = 0;
    bool sending = false;

    // The I/O thread's.
    std::weak_ptr<Pump> pump;

    // Shared. A record in the ring is the length of its payload in four bytes, high byte first, and the
    // payload.
    RingBuffer sendRingBuffer;
    std::atomic<bool> sendLoopIdle = false;
    std::atomic<uint64_t> sendProgress = 0;
    std::atomic<bool> deliveryRequested = false;
    std::mutex backlogLock;
    Arrivals backlog;
};

}  // namespace veltrane::Net

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "net/event_socket/event_queue.h"

namespace veltrane::Brenvik::Tcp {

// One connection of an event-style socket, as the main thread sees it. The work happens on the I/O thread,
// which reports to the event queue.
class TcpLink : public std::enable_shared_from_this<TcpLink> {
public:
    // Throws unless `ip` is a literal IPv4 or IPv6 address and the port is from 0 to 65535.
    TcpLink(const std::string& ip, int32_t port, size_t bufferSize);

    void Open(std::shared_ptr<EventQueue> events, EventQueue::Source source);
    // Still true after the peer has closed its side, since it may go on reading.
    bool IsConnected() const { return connected && !closed; }
    // True once it holds no socket.
    bool IsOver() const { return over; }

    // Whole arrays leave in the order given, without being copied.
    void Send(Bytes bytes);
    // Reading pauses while the queue is full. Call this when it may have room again.
    void ResumeReceiving();
    // For a connection that was replaced: it reads on unheard, and ends when its peer closes.
    void Abandon();
    // Also ends an attempt to connect. Arrays that have not begun to leave are dropped.
    void Close();

private:
    class Driver;

    template <class Work>
    void WithDriver(Work work);

    const std::string ip;
    const uint16_t port;
    const size_t bufferSize;
    bool closed = false;           // the main thread's
    std::weak_ptr<Driver> driver;  // the I/O thread's
    std::atomic<bool> connected = false;
    std::atomic<bool> over = false;
};

}  // namespace veltrane::Brenvik::Tcp

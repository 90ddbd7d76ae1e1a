/*
 * Runs one TCP connection on the I/O thread and reports its course to an event queue. The link is
 * the main thread's handle and posts each request to a Driver, which owns the socket. The driver's
 * coroutine connects, receives and then waits to be closed, while writes run beside it as a chain
 * of handlers. The link holds the driver weakly, so requests made after it has gone have no
 * effect.
 */
#include "net/event_socket/tcp_link.h"

#include <boost/asio/write.hpp>

#include <deque>
#include <utility>

#include "base/error.h"
#include "net/transport/io_thread.h"

namespace veltrane::Brenvik::Tcp {

namespace asio = boost::asio;
using Net::ErrorCode;
using Net::IoThread;

// The connection's side on the I/O thread.
class TcpLink::Driver : public std::enable_shared_from_this<Driver> {
public:
    Driver(std::shared_ptr<TcpLink> link, std::shared_ptr<EventQueue> events, EventQueue::Source source)
        : link(std::move(link)), events(std::move(events)), source(source) {}

    // Runs when the last owner lets go, be it the coroutine or the handler of a pending write, so
    // `over` is not raised while either still needs the socket.
    ~Driver() {
        link->connected = false;
        link->over = true;
    }

    Net::Task<> ConnectAndReceive([[maybe_unused]] std::shared_ptr<Driver> owner) {
        try {
            // Close may have run before this first step, when there was no connection attempt to
            // cancel.
            if (closed) co_return;
            const Net::Tcp::endpoint endpoint(asio::ip::make_address(link->ip), link->port);
            co_await socket.async_connect(endpoint, asio::use_awaitable);
            // Taking an error code keeps a refused option from throwing and ending a working
            // connection.
            socket.set_option(Net::Tcp::no_delay(true), ignored);
            // Set before the event is pushed, so a handler of Connected does not find the link
            // still unconnected.
            link->connected = true;
            events->Push(source, {EventRecord::Connected});

            co_await ReceiveToEnd();
            // A write may have failed while reading went on. Its exception has then been queued
            // already and stands in for Disconnected.
            if (!failed) events->Push(source, {EventRecord::Disconnected});
            // The peer may still be reading, so closing is left to the script, if it can still reach us.
            while (!closed && !failed && !abandoned) co_await changed.Wait();
        } catch (const std::exception& exception) {
            Fail(Net::FailureOf(exception));
        }
    }

    void Send(Bytes bytes) {
        if (closed || failed) return;
        sendQueue.push_back(std::move(bytes));
        // Asio allows one async_write at a time on a socket. A size of 1 means none is under way;
        // otherwise the running one's handler gets to this array.
        if (sendQueue.size() == 1) SendOldest();
    }

    void Wake() { changed.Notify(); }

    void Abandon() {
        abandoned = true;
        Wake();
    }

    void Close() {
        closed = true;
        socket.shutdown(Net::Tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        // Closing the socket ends pending socket operations but not a wait on `changed`, which
        // needs its own wake-up.
        Wake();
    }

private:
    Net::Task<> ReceiveToEnd() {
        const auto rawBuffer = std::make_unique_for_overwrite<uint8_t[]>(link->bufferSize);
        // Waiting for room before reading leaves further bytes with the system, and TCP then slows
        // the peer. An abandoned link does not wait, since its events are dropped and the queue
        // now serves another connection.
        while (true) {
            while (!closed && !abandoned && events->IsFull()) co_await changed.Wait();
            ErrorCode error;
            const size_t count =
                co_await socket.async_read_some(asio::buffer(rawBuffer.get(), link->bufferSize),
                                                asio::redirect_error(asio::use_awaitable, error));
            // The peer's orderly end returns normally and leads to Disconnected; other errors
            // throw and become an exception event.
            if (error == asio::error::eof) co_return;
            if (error) throw boost::system::system_error(error);
            // Copied because the next read reuses `rawBuffer`.
            events->Push(source, {EventRecord::ReceiveBytes, Bytes::Copy(std::span(rawBuffer.get(), count))});
        }
    }

    void SendOldest() {
        // The write refers to the array in place, so it stays at the front until the handler runs.
        // Appending to a deque does not move it.
        const auto bytes = asio::buffer(sendQueue.front().data(), sendQueue.front().size());
        asio::async_write(socket, bytes, [self = shared_from_this()](ErrorCode error, size_t) {
            if (error) {
                self->sendQueue.clear();
                return self->Fail(Net::FailureOf(error));
            }
            self->sendQueue.pop_front();
            if (!self->sendQueue.empty()) self->SendOldest();
        });
    }

    void Fail(Net::SocketFailure failure) {
        link->connected = false;
        // One broken connection can fail both a read and a write, but only the first failure is
        // reported.
        if (!std::exchange(failed, true))
            events->Push(source, {EventRecord::Exception, {}, std::move(failure)});
        Wake();
    }

    const std::shared_ptr<TcpLink> link;
    const std::shared_ptr<EventQueue> events;
    const EventQueue::Source source;
    Net::Tcp::socket socket{IoThread::GetExecutor()};
    std::deque<Bytes> sendQueue;  // the first is on its way
    Net::Signal changed;
    ErrorCode ignored;
    bool failed = false;
    bool abandoned = false;
    bool closed = false;
};

TcpLink::TcpLink(const std::string& ip, int32_t port, size_t bufferSize)
    : ip(ip), port(static_cast<uint16_t>(port)), bufferSize(bufferSize) {
    ErrorCode malformed;
    asio::ip::make_address(ip, malformed);
    // An embedded NUL is refused separately, whatever the parser makes of it.
    if (malformed || ip.find('\0') != ip.npos) throw Error("\"" + ip + "\" is not an IP address");
    // Tests the parameter, not the member narrowed above, in which 70000 has already become 4464.
    if (!std::in_range<uint16_t>(port)) throw Error("the port is not a number from 0 to 65535");
}

void TcpLink::Open(std::shared_ptr<EventQueue> events, EventQueue::Source source) {
    IoThread::Start([self = shared_from_this(), events = std::move(events), source] {
        const auto started = std::make_shared<Driver>(self, events, source);
        self->driver = started;
        // The coroutine's own copy of the pointer keeps the driver alive after this function
        // returns.
        IoThread::Spawn(started->ConnectAndReceive(started));
    });
}

template <class Work>
void TcpLink::WithDriver(Work work) {
    IoThread::Post([self = shared_from_this(), work = std::move(work)] {
        if (const auto alive = self->driver.lock()) work(*alive);
    });
}

void TcpLink::Send(Bytes bytes) {
    WithDriver([bytes = std::move(bytes)](Driver& running) { running.Send(bytes); });
}

void TcpLink::ResumeReceiving() {
    WithDriver([](Driver& running) { running.Wake(); });
}

void TcpLink::Abandon() {
    WithDriver([](Driver& running) { running.Abandon(); });
}

void TcpLink::Close() {
    // The flag is the main thread's, so IsConnected turns false at once, before the I/O thread has
    // acted.
    if (!std::exchange(closed, true)) WithDriver([](Driver& running) { running.Close(); });
}

}  // namespace veltrane::Brenvik::Tcp

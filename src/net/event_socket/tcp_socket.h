#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "net/event_socket/event_queue.h"
#include "net/event_socket/socket_exception.h"
#include "reflect/object.h"

namespace veltrane::Brenvik::Tcp {

class TcpLink;

// An event that tells its queue whether anybody listens, since only then is it recorded.
template <class... Args>
class QueuedEvent : private Event<Args...> {
public:
    using Handlers = Event<Args...>;
    using typename Handlers::Handler;
    using Handlers::operator();

    QueuedEvent(EventQueue& queue, EventRecord::Kind kind) : queue(queue), kind(kind) {}

    void Add(Handler handler) {
        Handlers::Add(std::move(handler));
        queue.SetWanted(kind, Handlers::operator bool());
    }
    void Remove(const Handler& handler) {
        Handlers::Remove(handler);
        queue.SetWanted(kind, Handlers::operator bool());
    }

private:
    EventQueue& queue;
    EventRecord::Kind kind;
};

// The scripts' event-style socket: raw TCP to a literal IP address. SocketManager calls the handlers once a
// frame. Everything here runs on the main thread, and no operation throws: a failure is an `OnException`.
class TcpSocket : public Object {
    // Before the events, which refer to it.
    const std::shared_ptr<EventQueue> eventQueue = std::make_shared<EventQueue>();

public:
    static void Describe(Class<TcpSocket>& type);

    // `bufferSize` is the most that one `OnReceiveBytes` carries. Throws unless it is positive.
    explicit TcpSocket(int32_t bufferSize = 65536);
    ~TcpSocket() override;

    // Drops the undispatched events. An earlier connection is no longer heard, but stays open until its
    // peer closes it or this is disposed of.
    void Connect(const std::optional<std::string>& ip, int32_t port);
    // Dropped unless connected. The array is not copied, so it must not change until it has left.
    void SendBytes(const Bytes& bytes);
    // Drops queued sends. No further event of the connection is queued, not even `OnDisconnected`.
    void Disconnect();
    void Dispose();
    bool IsConnected() const;

    // For SocketManager.
    void Update();
    void DropEvents() { eventQueue->Clear(); }

    QueuedEvent<> OnConnecting{*eventQueue, EventRecord::Connecting};
    QueuedEvent<bool> OnConnected{*eventQueue, EventRecord::Connected};
    // The peer has closed its side. Ours stays open until Disconnect.
    QueuedEvent<> OnDisconnected{*eventQueue, EventRecord::Disconnected};
    QueuedEvent<SocketException&> OnException{*eventQueue, EventRecord::Exception};
    QueuedEvent<const Bytes&> OnReceiveBytes{*eventQueue, EventRecord::ReceiveBytes};

protected:
    virtual void CallEventAction(const EventRecord& record);

private:
    void QueueException(std::string message);
    void CloseAllLinks();

    const int32_t bufferSize;
    std::shared_ptr<TcpLink> link;
    std::vector<std::shared_ptr<TcpLink>> replacedLinks;
    EventQueue::Source source = eventQueue->NewSource();
    uint64_t connectCalls = 0;
};

}  // namespace veltrane::Brenvik::Tcp

/*
 * Gives scripts an event-style socket whose handlers run on the main thread. Connect opens a link
 * that reports to the queue, and Update drains that queue into the events within a frame budget.
 * Errors found here take the same queue, so they reach OnException in order with the rest. Each
 * Connect or Disconnect takes a new source, which silences the connection before it.
 */
#include "net/event_socket/tcp_socket.h"

#include "engine/scene/logger.h"
#include "net/backlog.h"
#include "net/event_socket/tcp_link.h"
#include "net/socket_manager.h"
#include "reflect/class.h"

namespace veltrane::Brenvik::Tcp {

using Infra::Socket::SocketManager;

void TcpSocket::Describe(Class<TcpSocket>& type) {
    type.Constructor<>();
    type.Constructor<int32_t>({"bufferSize"});
    type.Method<&TcpSocket::Connect>("Connect", {"ip", "port"});
    type.Method<&TcpSocket::SendBytes>("SendBytes", {"bytes"});
    type.Method<&TcpSocket::Disconnect>("Disconnect");
    type.Method<&TcpSocket::Dispose>("Dispose");
    type.Event<&TcpSocket::OnConnecting>("OnConnecting");
    type.Event<&TcpSocket::OnConnected>("OnConnected", {"connected"});
    type.Event<&TcpSocket::OnDisconnected>("OnDisconnected");
    type.Event<&TcpSocket::OnException>("OnException", {"exception"});
    type.Event<&TcpSocket::OnReceiveBytes>("OnReceiveBytes", {"bytes"});
    type.Property<&TcpSocket::IsConnected>("Connected");
}

TcpSocket::TcpSocket(int32_t bufferSize) : bufferSize(bufferSize) {
    if (bufferSize < 1) throw Error("bufferSize must be positive");
}

// Open links are kept alive by their drivers, so dropping the pointers would not end them.
TcpSocket::~TcpSocket() { CloseAllLinks(); }

void TcpSocket::Connect(const std::optional<std::string>& ip, int32_t port) {
    // Comes before anything that can throw, so the socket is registered even when all it has to
    // report is a refused address.
    SocketManager::Add(*this);
    ++connectCalls;
    try {
        // Built before the old connection is touched. If the address is refused, that connection
        // keeps its source and its queued events.
        auto next = std::make_shared<TcpLink>(ip.value_or(""), port, bufferSize);
        // The old source is silenced before the queue is cleared, or it could push again in
        // between. Connecting is queued before Open, ahead of what the new link reports.
        source = eventQueue->NewSource();
        eventQueue->Clear();
        eventQueue->Push(source, {EventRecord::Connecting});

        std::erase_if(replacedLinks, [](const auto& replaced) { return replaced->IsOver(); });
        if (link) {
            link->Abandon();
            // Kept so that Dispose and the destructor can still close it.
            replacedLinks.push_back(link);
        }
        link = std::move(next);
        link->Open(eventQueue, source);
    } catch (const std::exception& exception) {
        QueueException(exception.what());
    }
}

void TcpSocket::SendBytes(const Bytes& bytes) {
    // A null array is reported, while an empty one, or any sent while not connected, is silently
    // ignored.
    if (!bytes) return QueueException("there are no bytes to send");
    if (IsConnected() && !bytes.empty()) link->Send(bytes);
}

void TcpSocket::Disconnect() {
    if (!link) return QueueException("there is no connection to end");
    // Taken before Close, so the error that closing causes in a pending read goes unheard. Events
    // already queued are still delivered.
    source = eventQueue->NewSource();
    link->Close();
}

void TcpSocket::Dispose() {
    Disconnect();
    CloseAllLinks();
}

void TcpSocket::CloseAllLinks() {
    if (link) link->Close();
    for (const auto& replaced : std::exchange(replacedLinks, {})) replaced->Close();
}

bool TcpSocket::IsConnected() const { return link && link->IsConnected(); }

void TcpSocket::QueueException(std::string message) {
    eventQueue->Push(source, {EventRecord::Exception, {}, {std::move(message)}});
}

void TcpSocket::Update() {
    // A handler may release the last outside reference, and the loop still uses members
    // afterwards.
    const Ref<TcpSocket> alive(this);
    bool madeRoom = false;
    eventQueue->BeginDispatch();
    // The time limit applies only after a first record, so each Update can make progress however
    // slow the frame.
    for (Net::FrameBudget budget; !budget.IsSpent();) {
        const auto record = eventQueue->Pop();
        if (!record) break;
        budget.Spend(record->bytes.size());
        madeRoom = true;

        const uint64_t connectsBefore = connectCalls;
        Guarded([&] { CallEventAction(*record); });
        const bool connectedAgain = connectCalls != connectsBefore;
        // A handler that called Connect has registered the socket anew, and removing it here would
        // undo that.
        if (record->kind == EventRecord::Disconnected && !connectedAgain) SocketManager::Remove(*this);
    }
    // A link that paused on a full queue does not notice the pops by itself.
    if (madeRoom && link) link->ResumeReceiving();
}

void TcpSocket::CallEventAction(const EventRecord& record) {
    switch (record.kind) {
        case EventRecord::Connecting: return OnConnecting();
        case EventRecord::Connected: return OnConnected(true);
        case EventRecord::Disconnected: return OnDisconnected();
        case EventRecord::Exception: return OnException(*Make<SocketException>(record.failure));
        case EventRecord::ReceiveBytes: return OnReceiveBytes(record.bytes);
    }
}

}  // namespace veltrane::Brenvik::Tcp

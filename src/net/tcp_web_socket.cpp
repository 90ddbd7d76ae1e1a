/*
 * Turns the callbacks of a Connection into script events and guards against handlers that close,
 * throw or let go of the socket. Opening and data reach the handlers directly, but a failure only
 * sets the error state, which Update reports later. Close and Update both end the socket through
 * Retire, whose one-time result decides which of them calls the closing handlers. Methods that run
 * handlers or may leave the manager first take a reference to the socket, since the manager's may
 * be the last one.
 */
#include "net/tcp_web_socket.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "base/bytes.h"
#include "base/required.h"
#include "base/text.h"
#include "engine/scene/logger.h"
#include "engine/scene/main_thread.h"
#include "net/tcp_web_socket_mgr.h"
#include "reflect/class.h"

namespace veltrane::Net {
namespace {

uint32_t RingSizeFor(uint32_t sendPkgMaxSize) {
    constexpr uint32_t spare = 16;
    // Without this check the sum would wrap round and give a tiny ring.
    if (sendPkgMaxSize > std::numeric_limits<uint32_t>::max() - spare)
        throw Error("sendPkgMaxSize is too large");
    return sendPkgMaxSize + spare;
}

std::span<uint8_t> Front(const ArrayBuffer& buffer, size_t count) {
    if (count > Required(buffer, "buffer").size())
        throw Error("the count is negative or beyond the end of the buffer");
    return {buffer.data(), count};
}

int32_t RecvForScript(TcpWebSocket& socket, const ArrayBuffer& buffer, int32_t count) {
    // A count of zero or less comes back as it is, before the buffer is looked at.
    return count <= 0 ? count : static_cast<int32_t>(socket.Recv(Front(buffer, count)));
}

void SendForScript(TcpWebSocket& socket, const ArrayBuffer& buffer, uint32_t count) {
    socket.Send(Front(buffer, count));
}

void CloseForScript(TcpWebSocket& socket) { socket.Close(true); }

void ReportLaterAsUnhandled(std::exception_ptr failure) {
    // The captured pointer keeps the exception alive until the posted work runs, outside the
    // handlers that threw it.
    MainThread::Post([failure] {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& exception) {
            Logger::Unhandled(exception);
        }
    });
}

}  // namespace

void TcpWebSocket::Describe(Class<TcpWebSocket>& type) {
    type.Constructor<std::optional<std::string>>({"url"});
    type.Constructor<std::optional<std::string>, uint32_t>({"url", "sendPkgMaxSize"});
    type.Extension<&RecvForScript>("recv", {"buffer", "count"});
    type.Extension<&SendForScript>("send", {"buffer", "count"});
    type.Extension<&CloseForScript>("close");
    type.Event<&TcpWebSocket::onopen>("onopen");
    type.Event<&TcpWebSocket::onerror>("onerror", {"error"});
    type.Event<&TcpWebSocket::onmessage>("onmessage", {"count"});
    type.Event<&TcpWebSocket::onclose>("onclose");
    type.Field<&version>("version");
    type.Field<&connectType>("connectType");
}

template <class Work>
void TcpWebSocket::FailOnException(Work work) {
    try {
        work();
    } catch (const std::exception& exception) {
        OnFailed({exception.what()});
    }
}

TcpWebSocket::TcpWebSocket(const std::optional<std::string>& url, uint32_t sendPkgMaxSize)
    : connection(std::make_shared<Connection>(static_cast<Listener&>(*this), RingSizeFor(sendPkgMaxSize))) {
    // Registered before anything can fail, because a failure is reported only when the manager
    // calls Update.
    TcpWebSocketMgr::ins().Add(*this);
    FailOnException([&] {
        Required(url, "address");
        // Set after the check of the url and before the parsing. A malformed url is therefore
        // reported by Update, while with a missing one Retire gives false and the socket ends
        // without a handler being called.
        hasTransport = true;
        const ServerAddress address = ServerAddress::Parse(*url);
        isWebSocket = address.protocol != ServerAddress::Protocol::Tcp;
        connection->Open(address, static_cast<ConnectType>(connectType));
    });
}

TcpWebSocket::~TcpWebSocket() { StopListening(); }

void TcpWebSocket::Send(std::span<const uint8_t> bytes) {
    if (IsLive()) FailOnException([&] { connection->Send(bytes); });
}

size_t TcpWebSocket::Recv(std::span<uint8_t> destination) {
    const size_t count = std::min(unread.size(), destination.size());
    std::copy_n(unread.begin(), count, destination.begin());
    // A chunk of 10 bytes read into a 4-byte buffer gives 4, 4, 2 and then 0.
    unread = unread.subspan(count);
    return count;
}

void TcpWebSocket::OnOpened() {
    const Ref<TcpWebSocket> alive(this);
    state = SocketState::opened;
    FailOnException(onopen);
    // The handler may have closed the socket, which leaves connection null, or thrown, which sets
    // the error state.
    if (state != SocketState::opened) return;
    connection->StartSending();
    awaitsChunk = true;
}

void TcpWebSocket::OnChunk(std::span<const uint8_t> bytes) {
    const Ref<TcpWebSocket> alive(this);
    // Cleared during the handlers, so that a Close from inside one stops listening at once.
    awaitsChunk = false;
    unread = bytes;
    FailOnException([&] { onmessage(static_cast<int32_t>(bytes.size())); });
    unread = {};
    awaitsChunk = state == SocketState::opened;
    // Reached in the closed state when Close left a WebSocket's read pending: this was the one
    // late message, and no more are wanted.
    if (state == SocketState::closed) StopListening();
}

void TcpWebSocket::OnFailed(const SocketFailure& failure) {
    const Ref<TcpWebSocket> alive(this);
    // After Close, a failure only means that the late message will not come, so it is not
    // reported.
    if (state == SocketState::closed) return StopListening();
    if (!IsLive()) return;
    error = Trim(failure.message, "\n");
    // The message "refused\n" with code 111 becomes "refused [socket errno]:111".
    if (failure.errorCode != 0) error += " [socket errno]:" + std::to_string(failure.errorCode);
    state = SocketState::error;
    awaitsChunk = false;
    connection->Detach();
}

void TcpWebSocket::Close(bool notify) {
    const Ref<TcpWebSocket> alive(this);
    state = SocketState::closed;
    // False on a second call, or when Update is already reporting, so onclose is not called twice.
    if (!Retire()) return;
    // A WebSocket's pending read still gets a message that comes before the end of the closing handshake.
    if (!(notify && isWebSocket && awaitsChunk)) StopListening();
    // Copied because the members are emptied before the call. An exception from these handlers
    // goes to the caller of Close.
    const auto closeHandlers = onclose;
    ForgetHandlers();
    if (notify) closeHandlers();
}

void TcpWebSocket::Update() {
    if (state != SocketState::error) return;
    const Ref<TcpWebSocket> alive(this);
    // Retiring before the handlers run makes a Close from inside them return early. If onerror
    // throws, onclose is skipped and the exception is reported later.
    if (Retire()) {
        try {
            onerror(error);
            onclose();
        } catch (const std::exception&) {
            ReportLaterAsUnhandled(std::current_exception());
        }
    }
    StopListening();
    ForgetHandlers();
}

bool TcpWebSocket::Retire() {
    TcpWebSocketMgr::ins().Remove(*this);
    if (!std::exchange(hasTransport, false)) return false;
    connection->Close();
    return true;
}

void TcpWebSocket::ForgetHandlers() {
    onopen.Clear();
    onerror.Clear();
    onclose.Clear();
}

void TcpWebSocket::StopListening() {
    if (connection) std::exchange(connection, nullptr)->Detach();
    onmessage.Clear();
}

}  // namespace veltrane::Net

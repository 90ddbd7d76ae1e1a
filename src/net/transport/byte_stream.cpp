/*
 * Sends and receives over a TCP socket, with or without TLS, and gathers outgoing bytes in two
 * buffers. Append fills waiting while leaving is being written; once leaving is empty, Flush swaps
 * the two and starts the next write, and OnSent carries on until both are empty. Appending pauses
 * while the stream is full and resumes when drained is notified. Once sealed, the stream takes no
 * more bytes, and closing lets the queued ones leave first, within the linger time.
 */
#include "net/transport/byte_stream.h"

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>

#include <algorithm>
#include <chrono>

#include "base/error.h"
#include "base/never_destroyed.h"

namespace veltrane::Net {
namespace {

// How long a peer that no longer answers can keep a closing connection open.
constexpr std::chrono::seconds lingerTime{5};

// Reading the system's certificates takes tens of milliseconds, so all connections share them.
struct TlsSettings {
    TlsSettings() {
        context.set_default_verify_paths();
        context.set_verify_mode(asio::ssl::verify_peer);
        SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    }

    asio::ssl::context context{asio::ssl::context::tls_client};
};

bool ExpectHost(SSL* session, const std::string& host) {
    // A literal IP address is matched against the addresses in the certificate and sent without a
    // server name, which TLS allows only for host names.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), host.c_str()) == 1) return true;
    return SSL_set1_host(session, host.c_str()) == 1 && SSL_set_tlsext_host_name(session, host.c_str()) == 1;
}

}  // namespace

struct ByteStream::Tls : asio::ssl::stream<Tcp::socket&> {
    using stream::stream;
};

ByteStream::ByteStream(Tcp::socket connected, std::function<void()> onProgress)
    : socket(std::move(connected)), onProgress(std::move(onProgress)) {
    ErrorCode ignored;
    socket.set_option(Tcp::no_delay(true), ignored);
}

ByteStream::~ByteStream() = default;

Task<> ByteStream::StartTls(std::string host) {
    tls = std::make_unique<Tls>(socket, NeverDestroyed<TlsSettings>().context);
    // Must come before the handshake, which is where the certificate is checked.
    if (!ExpectHost(tls->native_handle(), host)) throw Error("the host name cannot be used with TLS");
    co_await tls->async_handshake(Tls::client, asio::use_awaitable);
}

void ByteStream::Read(asio::mutable_buffer destination, std::function<Completion> done) {
    auto handler = [self = shared_from_this(), done = std::move(done)](ErrorCode error, size_t count) {
        // The system reports a reset only once; when a send got it, a read just sees the end.
        const bool sendKnowsWhy = self->sendFailure && self->sendFailure != asio::error::broken_pipe;
        done(error && sendKnowsWhy ? self->sendFailure : error, count);
    };
    if (tls) return tls->async_read_some(destination, std::move(handler));
    socket.async_read_some(destination, std::move(handler));
}

void ByteStream::SetHolding(bool value) {
    holding = value;
    // Holding gathers small appends into one write, though Copy still flushes when the stream is
    // full.
    if (!holding) Flush();
}

Task<> ByteStream::Append(std::span<const uint8_t> head, std::span<const uint8_t> body,
                          const std::array<uint8_t, 4>* key) {
    // Copy can suspend, so both spans and the key must stay valid until this finishes, and a
    // second Append must not start meanwhile or its bytes would land between these.
    appending = true;
    co_await Copy(head, nullptr);
    co_await Copy(body, key);
    appending = false;
    drained.Notify();
    if (!holding) Flush();
}

Task<> ByteStream::Copy(std::span<const uint8_t> bytes, const std::array<uint8_t, 4>* key) {
    for (size_t done = 0; done < bytes.size() && !sealed;) {
        if (IsFull()) {
            ErrorCode woken;
            co_await drained.Wait(asio::redirect_error(asio::use_awaitable, woken));
            // Goes back to the loop's conditions, since the stream may be full again or have been
            // sealed. When sealed, the rest of the bytes is dropped without an error.
            continue;
        }
        const asio::mutable_buffer room = Extend(bytes.size() - done);
        auto* const target = static_cast<uint8_t*>(room.data());
        if (key) {
            // The key follows the position in the whole span, not in this piece: if the first
            // piece took 6 bytes, the next begins with key byte 2.
            for (size_t index = 0; index < room.size(); ++index, ++done)
                target[index] = bytes[done] ^ (*key)[done % 4];
        } else {
            std::copy_n(bytes.data() + done, room.size(), target);
            done += room.size();
        }
        if (IsFull()) Flush();
    }
}

void ByteStream::WriteLast(asio::const_buffer bytes) {
    // Sealing first makes these the last bytes: later appends copy nothing, and a second call does
    // nothing.
    if (std::exchange(sealed, true)) return;
    asio::buffer_copy(Extend(bytes.size()), bytes);
    Flush();
}

asio::mutable_buffer ByteStream::Extend(size_t wanted) {
    const size_t start = waiting.size();
    waiting.resize(start + std::min(wanted, bufferLimit));
    // Valid only until waiting next grows or is swapped, so it must be filled at once.
    return asio::buffer(waiting) + start;
}

void ByteStream::Flush() {
    // A write is under way and refers to leaving, which must not change; OnSent flushes again when
    // it is done.
    if (!leaving.empty()) return;
    if (waiting.empty()) {
        if (closing) CloseNow();
        return;
    }
    leaving.swap(waiting);
    SendFrom(0);
    drained.Notify();
}

void ByteStream::SendFrom(size_t offset) {
    auto handler = [self = shared_from_this(), offset](ErrorCode error, size_t count) {
        self->OnSent(error, offset + count);
    };
    // A write may take only part: if 4 of 10 bytes went, OnSent calls this again with offset 4.
    const auto rest = asio::buffer(leaving) + offset;
    if (tls) return tls->async_write_some(rest, std::move(handler));
    socket.async_write_some(rest, std::move(handler));
}

void ByteStream::OnSent(ErrorCode error, size_t end) {
    if (error) {
        // Stored before the shutdown, which ends a pending read, so that Read can report this
        // error as the cause.
        sendFailure = error;
        sealed = true;
        waiting.clear();
        drained.Notify();
        ErrorCode ignored;
        socket.shutdown(Tcp::socket::shutdown_both, ignored);
    } else {
        onProgress();
        if (end < leaving.size()) return SendFrom(end);
    }
    leaving.clear();
    Flush();
}

void ByteStream::Close() {
    closing = sealed = true;
    // Started before the flush, which closes the socket and cancels the timer at once if nothing
    // is queued.
    CloseAfterLinger();
    Flush();
}

void ByteStream::CloseAfterLinger() {
    if (!IsOpen() || std::exchange(lingering, true)) return;
    linger.expires_after(lingerTime);
    // The weak pointer keeps the timer from prolonging the stream's life. Cancelling also runs
    // this handler, but closing a closed socket has no effect.
    linger.async_wait([watched = weak_from_this()](ErrorCode) {
        if (const auto self = watched.lock()) self->CloseNow();
    });
}

void ByteStream::CloseNow() {
    ErrorCode ignored;
    socket.close(ignored);
    linger.cancel();
}

}  // namespace veltrane::Net

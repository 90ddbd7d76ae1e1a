/*
 * Plays the server in networking tests: a listener accepts loopback connections and hands them out
 * as peers, which move raw bytes, answer a WebSocket handshake and take frames apart. Reads and
 * writes do not block; a wait repeats the attempt between frames, so a client on the same thread
 * can make progress. The handshake must be read before the first frame, as both come from one byte
 * stream.
 */
#include "support/sockets/peer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "base/error.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

void Await(const std::function<bool()>& condition, const std::string& what) {
    if (!RunUntil(condition)) throw Error("the peer waited in vain to " + what);
}

bool IsReadable(int socket, int milliseconds) {
    pollfd watched{socket, POLLIN};
    return poll(&watched, 1, milliseconds) > 0;
}

std::string AcceptKeyFor(const std::string& key) {
    const std::string salted = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH], encoded[32];
    SHA1(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
    return {encoded, encoded + EVP_EncodeBlock(encoded, digest, sizeof digest)};
}

}  // namespace

// A full send buffer and a broken connection both count as 0 bytes, and `MSG_NOSIGNAL` keeps the
// latter from ending the process with SIGPIPE.
size_t Peer::WriteSome(std::string_view bytes) {
    return std::max<ssize_t>(0, send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
}

void Peer::Write(std::string_view bytes) {
    Await([&] { return (bytes = bytes.substr(WriteSome(bytes))).empty(); }, "write");
}

std::string Peer::Read(size_t count) {
    std::string bytes;
    const auto readAvailable = [&] {
        while (bytes.size() < count) {
            char buffer[65536];
            const ssize_t got =
                recv(socket, buffer, std::min(sizeof buffer, count - bytes.size()), MSG_DONTWAIT);
            // An orderly close (0) or a real error ends the wait with what has come so far;
            // `EAGAIN` means nothing is there yet, so the wait goes on.
            if (got <= 0) return got == 0 || errno != EAGAIN;
            bytes.append(buffer, got);
        }
        return true;
    };
    Await(readAvailable, "read");
    return bytes;
}

bool Peer::AwaitReadable(int milliseconds) const { return IsReadable(socket, milliseconds); }

void Peer::Close() {
    if (socket >= 0) close(std::exchange(socket, -1));
}

void Peer::CloseSendingSide() { shutdown(socket, SHUT_WR); }

void Peer::Reset() {
    // Lingering for zero seconds turns the close into a reset, so it must be set first.
    const linger abortive{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    Close();
}

std::string Peer::ReadHandshake() {
    // Reading byte by byte leaves whatever follows the blank line in the stream. If the client
    // closes early, `at` throws instead of looping forever.
    std::string request;
    while (!request.ends_with("\r\n\r\n")) request += Read(1).at(0);
    const std::string_view header = "Sec-WebSocket-Key: ";
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           AcceptKeyFor(request.substr(request.find(header) + header.size(), 24)) + "\r\n\r\n";
}

Peer::Frame Peer::ReadFrame() {
    const std::string head = Read(2);
    size_t length = head.at(1) & 0x7F;
    // Up to 125 is the length itself; 126 announces 2 more bytes and 127 announces 8, highest
    // first. So 126, 0x01, 0x2C is 300.
    if (length >= 126) {
        const std::string wide = Read(length == 126 ? 2 : 8);
        length = 0;
        for (const uint8_t byte : wide) length = length << 8 | byte;
    }
    const std::string mask = Read(4);
    std::string payload = Read(length);
    for (size_t index = 0; index < payload.size(); ++index) payload[index] ^= mask[index % 4];
    return {static_cast<uint8_t>(head[0]), payload};
}

std::string FrameHead(int start, size_t length) {
    const int wideBytes = length < 126 ? 0 : length < 65536 ? 2 : 8;
    std::string frame{char(start), char(wideBytes == 0 ? length : wideBytes == 2 ? 126 : 127)};
    for (int index = wideBytes; index-- > 0;) frame += char(length >> (8 * index));
    return frame;
}

std::string FrameOf(int start, std::string_view payload) {
    return FrameHead(start, payload.size()).append(payload);
}

Listener::Listener(std::string ip, uint16_t port) : ip(std::move(ip)), port(port) {
    Bind();
    listen(socket, SOMAXCONN);
}

void Listener::Bind() {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(ip.c_str(), std::to_string(port).c_str(), &hints, &found))
        throw Error("bad address " + ip);
    socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The system's answer overwrites the looked-up address, so port 0 becomes the one really
    // given, and a later bind asks for that same port.
    const bool failed = bind(socket, found->ai_addr, found->ai_addrlen) ||
                        getsockname(socket, found->ai_addr, &found->ai_addrlen);
    // Both families keep the port in the same place.
    port = ntohs(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_port);
    freeaddrinfo(found);
    if (failed) throw Error("cannot listen on " + ip);
}

Listener::~Listener() { close(socket); }

bool Listener::HasCaller() const { return IsReadable(socket, 0); }

Peer Listener::Accept() {
    Await([&] { return HasCaller(); }, "accept");
    return Peer(accept4(socket, nullptr, nullptr, SOCK_CLOEXEC));
}

void Listener::Refuse() {
    // The new socket is bound but does not listen, so connections to it are refused.
    close(socket);
    Bind();
}

// For "/proc/self/fd" the count includes the descriptor the iteration itself holds open.
size_t CountEntries(const std::string& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

}  // namespace veltrane::test

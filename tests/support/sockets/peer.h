#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The server's side of real loopback connections, worked by the test's own thread. Whatever has to wait
// runs frames meanwhile, and throws if that goes on for too long.
namespace veltrane::test {

class Peer {
public:
    explicit Peer(int socket) : socket(socket) {}
    Peer(Peer&& other) noexcept : socket(std::exchange(other.socket, -1)) {}
    ~Peer() { Close(); }

    void Write(std::string_view bytes);
    // What the system takes at once; gives the count.
    size_t WriteSome(std::string_view bytes);
    // Shorter when the client closes first.
    std::string Read(size_t count);
    std::string ReadToEnd() { return Read(std::string::npos); }
    // Waits without running frames.
    bool AwaitReadable(int milliseconds = 30000) const;

    void Close();
    void CloseSendingSide();
    void Reset();

    // Reads the client's WebSocket handshake, and gives the answer that accepts it.
    std::string ReadHandshake();
    void Upgrade() { Write(ReadHandshake()); }
    // The first byte of a frame and its unmasked payload.
    using Frame = std::pair<int, std::string>;
    Frame ReadFrame();

private:
    int socket;
};

// The first bytes of WebSocket frames.
enum FrameStart { Middle = 0, FirstBinary = 2, Last = 0x80, Text, Binary, Closing = 0x88, Ping, Pong };
std::string FrameHead(int start, size_t length);
std::string FrameOf(int start, std::string_view payload);

class Listener {
public:
    // Port 0 picks a free one.
    explicit Listener(std::string ip = "127.0.0.1", uint16_t port = 0);
    Listener(const Listener&) = delete;
    ~Listener();

    uint16_t Port() const { return port; }
    std::string Address() const { return ip + ":" + std::to_string(port); }

    Peer Accept();
    bool HasCaller() const;
    // Refuses callers from now on, but keeps the port from other tests.
    void Refuse();

private:
    void Bind();

    std::string ip;
    uint16_t port;
    int socket = -1;
};

// The entries of a folder such as "/proc/self/fd".
size_t CountEntries(const std::string& folder);

}  // namespace veltrane::test

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace veltrane::script {

// The debugger's port: answers the discovery requests of debugging tools and carries the messages of one
// WebSocket client. Whoever connects can run any code, so it listens on loopback only and refuses requests
// that a web page could have made. It has no thread; all work happens inside Next.
class DebugServer {
public:
    struct Event {
        enum Kind { Attached, Message, Detached } kind;
        std::string text;
    };

    // Throws when the port cannot be opened.
    explicit DebugServer(uint16_t port);
    ~DebugServer();

    std::optional<Event> Next(std::chrono::milliseconds longestWait);
    void Send(std::string message);

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace veltrane::script

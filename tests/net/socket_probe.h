/*
 * Wraps a TcpWebSocket for tests: its handlers log events as texts and store each message as a
 * chunk, and the Await methods run frames until a state or byte count is reached. Opening and
 * messages arrive during frames, whereas a failure first shows in the socket's state and reaches
 * the handlers with the next manager pass. Pattern supplies data for transfer checks.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "net/tcp_web_socket.h"
#include "net/tcp_web_socket_mgr.h"
#include "support/frames.h"
#include "support/sockets/peer.h"

namespace veltrane::test {

// A script socket with handlers that write down what they hear.
struct SocketProbe {
    explicit SocketProbe(const std::optional<std::string>& url, uint32_t sendPkgMaxSize = 131072)
        : socket(Make<Net::TcpWebSocket>(url, sendPkgMaxSize)) {
        // The handlers hold a pointer to this probe, so it must stay in place, and its destructor
        // closes the socket before the lists go.
        socket->onopen.Add([this] { events.push_back("open"); });
        socket->onerror.Add([this](const std::string& text) { events.push_back("error: " + text); });
        socket->onclose.Add([this] { events.push_back("close"); });
        socket->onmessage.Add([this](int32_t count) {
            const Bytes chunk(count);
            EXPECT_EQ(socket->Recv(chunk), chunk.size());
            chunks.emplace_back(chunk.View());
            received += chunk.size();
        });
    }
    ~SocketProbe() { socket->Close(false); }

    void Send(std::string_view bytes) const { socket->Send(Bytes::Copy(bytes)); }

    void AwaitOpen() {
        ASSERT_TRUE(
            RunUntil([&] { return !events.empty() || socket->GetState() == Net::SocketState::error; }));
        ASSERT_THAT(events, testing::ElementsAre("open"));
    }
    void AwaitBytes(size_t count) {
        ASSERT_TRUE(RunUntil([&] { return received >= count; }));
    }
    // Up to and including the fixed-step report.
    const std::vector<std::string>& AwaitFailure() {
        EXPECT_TRUE(RunUntil([&] { return socket->GetState() == Net::SocketState::error; }));
        Net::TcpWebSocketMgr::ins().Update();
        return events;
    }

    Ref<Net::TcpWebSocket> socket;
    std::vector<std::string> events;
    std::vector<std::string> chunks;
    size_t received = 0;
};

// Bytes in which a lost, doubled or misplaced stretch shows.
inline std::string Pattern(size_t length) {
    std::string bytes;
    for (uint32_t number = 0; bytes.size() < length; ++number) bytes += std::to_string(number) + ",";
    // The last number may overshoot and is cut: a length of 5 gives "0,1,2".
    return bytes.substr(0, length);
}

}  // namespace veltrane::test

/*
 * Runs script code against both native socket classes and checks how values, callbacks and errors
 * cross the border. Handlers in the script push what they hear onto a global array, and AwaitHeard
 * turns frames and manager passes until it is long enough, then returns it as one text. Entries
 * are not removed, so each expected text covers the test from its start.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "net/socket_manager.h"
#include "net/tcp_web_socket_mgr.h"
#include "support/frames.h"
#include "support/script/script_fixture.h"
#include "support/sockets/peer.h"
#include "support/sockets/ws_server.h"

namespace veltrane::test {
namespace {

using testing::HasSubstr;

struct ScriptedSockets : testing::Test, ScriptFixture {
    using ScriptFixture::Run;

    ScriptedSockets() { Run("globalThis.heard = [];"); }

    std::string AwaitHeard(int count) {
        EXPECT_TRUE(RunUntil([&] {
            // Frames alone do not report the failures of a TcpWebSocket; that takes a manager
            // pass.
            Net::TcpWebSocketMgr::ins().Update();
            return Evaluate(fmt::format("heard.length >= {}", count)) == "true";
        }));
        // Entries are divided by bars, while an array inside an entry joins its own items with
        // commas.
        return Evaluate("heard.join('|')");
    }
};

TEST_F(ScriptedSockets, EchoThroughArrayBuffersUntilAHandlerThrows) {
    const WsServer server;
    // The count 3.9 is cut to 3, so three of the four bytes come back. A recv with -2 returns -2
    // and takes nothing, the next one returns 3, and the fourth byte of the slice stays 0. The
    // throw then turns into an error and a close.
    Run("const url = '" + server.Url() + "';" + R"(
        const socket = new Native.Net.TcpWebSocket(url);
        const removed = () => heard.push("removed");
        socket.add_onopen(removed);
        socket.remove_onopen(removed);
        socket.add_onopen(() => socket.send(new Uint8Array([1, 2, 3, 4]).buffer, 3.9));
        socket.add_onmessage(count => {
            const bytes = new Uint8Array(8);
            heard.push([count, socket.recv(bytes.buffer, -2), socket.recv(bytes.buffer, 8), bytes.slice(0, 4)]);
            throw new Error("bad packet");
        });
        socket.add_onerror(text => heard.push(text.includes("bad packet")));
        socket.add_onclose(() => heard.push("close"));
    )");
    // The script keeps no reference of its own to the anonymous handlers, so they must survive
    // this collection through the socket.
    GetEnvironment().RequestFullGarbageCollectionForTesting();
    Tick();
    EXPECT_EQ(AwaitHeard(3), "3,-2,3,1,2,3,0|true|close");
}

TEST_F(ScriptedSockets, BadArgumentsAreScriptExceptions) {
    // A malformed address does not make the constructor throw, which leaves a socket for the
    // argument checks below.
    Run("globalThis.Socket = Native.Net.TcpWebSocket; globalThis.socket = new Socket('bad');");
    const std::pair<const char*, const char*> cases[] = {
        {"new Socket()", "invalid arguments to Net.TcpWebSocket constructor"},
        {"new Socket('a:1', 1, 2)", "invalid arguments to Net.TcpWebSocket constructor"},
        {"new Socket('a:1', -1)", "sendPkgMaxSize is too large"},
        {"socket.send(new ArrayBuffer(4), 5)", "beyond the end"},
        {"socket.send(new ArrayBuffer(4), -1)", "negative"},
        {"socket.recv(new ArrayBuffer(4), 5)", "beyond the end"},
        {"socket.send(null, 0)", "missing"},
        {"new Native.Brenvik.Tcp.TcpSocket(0)", "must be positive"},
        {"new Native.Brenvik.Tcp.TcpSocket('1')", "invalid arguments to Brenvik.Tcp.TcpSocket constructor"},
    };
    for (auto [source, error] : cases) EXPECT_THAT(ErrorOf(source), HasSubstr(error)) << source;
    // The comma expression assigns 1.9 and reads it back as 1.
    EXPECT_EQ(Evaluate("[Socket.version, (Socket.connectType = 1.9, Socket.connectType)]"), "4,1");
}

TEST_F(ScriptedSockets, TheEventStyleSocketHandsOverArraysAndExceptions) {
    GameObject::Create("root").AddComponent<Infra::Socket::SocketManager>();
    Listener listener;
    // Only the port goes through format, since the braces of the script would be taken for
    // placeholders. The subarray starts at offset 1, so the peer must get "hi" without the zero
    // before it.
    Run(fmt::format("const port = {};", listener.Port()) + R"(
        const socket = new Native.Brenvik.Tcp.TcpSocket();
        socket.add_OnConnected(connected => {
            heard.push(connected && socket.Connected);
            socket.SendBytes(new Uint8Array([0, 104, 105]).subarray(1));
        });
        socket.add_OnReceiveBytes(bytes => heard.push(bytes));
        socket.add_OnException(failure => heard.push([failure.Message, failure.ErrorCode]));
        socket.Connect("127.0.0.1", port);
    )");
    Peer peer = listener.Accept();
    EXPECT_EQ(peer.Read(2), "hi");
    peer.Write("\1\2");
    // Both entries must be in before the reset, which may discard bytes that are still under way.
    AwaitHeard(2);
    peer.Reset();
    EXPECT_EQ(AwaitHeard(3), "true|1,2|Connection reset by peer,104");
}

}  // namespace
}  // namespace veltrane::test

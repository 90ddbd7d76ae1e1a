/*
 * Drives a TcpSocket against a real loopback peer and records what its handlers hear as short
 * texts. The SocketManager component hands queued events to the handlers during frames, so a test
 * starts an action, runs frames through AwaitEvents or ExpectReceived, and then compares. Connect
 * opens a connection and takes its two events, which leaves the list empty for the test proper.
 */
#include <thread>

#include "engine/scene/frame_loop.h"
#include "net/event_socket/tcp_socket.h"
#include "net/socket_manager.h"
#include "socket_probe.h"
#include "support/log_watch.h"

namespace veltrane::test {
namespace {

using Brenvik::Tcp::TcpSocket;
using Infra::Socket::SocketManager;
using testing::ElementsAre;
using testing::IsEmpty;

struct EventSocket : testing::Test {
    EventSocket() {
        socket->OnConnecting.Add([this] { events.push_back("connecting"); });
        socket->OnConnected.Add(
            [this](bool connected) { events.push_back(connected ? "connected" : "not"); });
        socket->OnDisconnected.Add([this] { events.push_back("disconnected"); });
        socket->OnException.Add([this](SocketException& failure) { events.push_back(failure.GetMessage()); });
        socket->OnReceiveBytes.Add([this](const Bytes& bytes) {
            // The fixture makes its socket with 4096, and no array handed to the handler may be
            // longer.
            EXPECT_LE(bytes.size(), 4096u);
            received += bytes.View();
        });
    }
    ~EventSocket() override {
        // The component belongs to the scene and not to the fixture, so it has to be destroyed by
        // hand. A test may have destroyed it already.
        if (dispatcher) dispatcher->DestroyNow();
    }

    void StartConnect() { socket->Connect("127.0.0.1", listener.Port()); }
    // Takes them.
    std::vector<std::string> AwaitEvents(size_t count) {
        // Returns everything recorded and not just the first count events, so an unexpected extra
        // one fails the comparison, here or in the next call.
        EXPECT_TRUE(RunUntil([&] { return events.size() >= count; }));
        return std::exchange(events, {});
    }
    Peer Connect() {
        StartConnect();
        EXPECT_THAT(AwaitEvents(2), ElementsAre("connecting", "connected"));
        return listener.Accept();
    }
    void ExpectReceived(const std::string& bytes) {
        ASSERT_TRUE(RunUntil([&] { return received.size() >= bytes.size(); }));
        // A plain comparison keeps megabytes out of the failure message. The received text is
        // never reset, so it covers the whole test.
        EXPECT_TRUE(received == bytes);
    }

    Listener listener;
    Handle<SocketManager> dispatcher = GameObject::Create("root").AddComponent<SocketManager>();
    Ref<TcpSocket> socket = Make<TcpSocket>(4096);
    std::vector<std::string> events;
    std::string received;
};

TEST_F(EventSocket, CarriesWholeArraysInOrderBothWays) {
    // Doubling 100003 bytes six times gives 6400192, the first length of at least 6 MiB.
    std::string large = Pattern(100003);
    while (large.size() < (6 << 20)) large += large;
    // Bytes sent before the connection are dropped without an exception event: the peer's data
    // begins with the large array.
    socket->SendBytes(Bytes::Copy("before the connection"));
    Peer peer = Connect();
    for (const std::string& bytes : {large, std::string(), std::string("end")})
        socket->SendBytes(Bytes::Copy(bytes));
    EXPECT_TRUE(peer.Read(large.size() + 3) == large + "end");

    peer.Write(large);
    ExpectReceived(large);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(EventSocket, FailuresBecomeExceptionEvents) {
    socket->Connect("localhost", listener.Port());
    // 65536 is one above the highest port. Neither bad call gets as far as a "connecting" event.
    socket->Connect("127.0.0.1", 65536);
    EXPECT_THAT(AwaitEvents(2),
                ElementsAre("\"localhost\" is not an IP address", testing::HasSubstr("port")));

    Connect().Reset();
    EXPECT_THAT(AwaitEvents(1), ElementsAre("Connection reset by peer"));
    EXPECT_FALSE(socket->IsConnected());

    listener.Refuse();
    StartConnect();
    // The list holds no "disconnected" from the reset before, and a refused connect does not
    // report "not".
    EXPECT_THAT(AwaitEvents(2), ElementsAre("connecting", "Connection refused"));
}

TEST_F(EventSocket, APeersCloseLeavesOurSideOpenUntilDisconnect) {
    Peer peer = Connect();
    peer.Write("bye");
    peer.CloseSendingSide();
    EXPECT_THAT(AwaitEvents(1), ElementsAre("disconnected"));
    EXPECT_EQ(received, "bye");

    // The peer has closed only its sending side, so this still goes out, and Disconnect must let
    // it leave before closing.
    socket->SendBytes(Bytes::Copy("farewell"));
    socket->Disconnect();
    EXPECT_FALSE(socket->IsConnected());
    EXPECT_EQ(peer.ReadToEnd(), "farewell");

    const Handle<TcpSocket> watched = socket;
    // This drops the fixture's own reference, so the handle stays set only if something else still
    // holds the socket.
    socket = nullptr;
    EXPECT_FALSE(watched) << "still registered";
}

TEST_F(EventSocket, ConnectsAgainFromItsDisconnectedHandler) {
    socket->OnDisconnected.Add([&] { StartConnect(); });
    Connect().Close();
    EXPECT_THAT(AwaitEvents(3), ElementsAre("disconnected", "connecting", "connected"));
    Peer second = listener.Accept();
    second.Write("again");
    ExpectReceived("again");
}

TEST_F(EventSocket, ASecondConnectSilencesTheFirstConnectionWithoutClosingIt) {
    Peer first = Connect();
    // These bytes belong to a connection that the next Connect replaces, so they must not show up
    // in the received text.
    first.Write("undispatched");
    Peer second = Connect();
    first.Write("unheard");
    second.Write("heard");
    ExpectReceived("heard");
    // A closed connection would become readable with its end, so staying unreadable shows that the
    // first one is still open.
    EXPECT_FALSE(first.AwaitReadable(20));
    socket->Dispose();
    EXPECT_EQ(first.ReadToEnd() + second.ReadToEnd(), "");
}

TEST_F(EventSocket, DisconnectWhileConnectingLeavesNoConnection) {
    StartConnect();
    socket->Disconnect();
    // The connection may reach the listener before or after Disconnect, or not at all. An early
    // caller is taken here, a late one after the loop, and both must find their connection closed.
    Peer abandoned = listener.HasCaller() ? listener.Accept() : Peer(-1);
    for (int frame = 0; frame < 20; ++frame, std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        RunFrames();
        EXPECT_FALSE(socket->IsConnected());
    }
    EXPECT_EQ(abandoned.ReadToEnd(), "");
    if (listener.HasCaller()) {
        EXPECT_EQ(listener.Accept().ReadToEnd(), "");
    }
}

TEST_F(EventSocket, ExceptionsThatHandlersCauseWaitForTheNextFrame) {
    // Each Disconnect without a connection queues another exception. Handled in the same frame
    // this would never end; one per frame gives three events in three frames.
    socket->OnException.Add([&](SocketException&) { socket->Disconnect(); });
    socket->Connect(std::nullopt, 1);
    RunFrames(3);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(EventSocket, AnEventWithoutAHandlerAtTheTimeIsDropped) {
    const auto unheard = Make<TcpSocket>();
    unheard->Connect("bad", 1);
    // Added after the failing Connect but before the frame, so it shows that the lack of a handler
    // counts when the event is raised.
    unheard->OnException.Add([](SocketException&) { ADD_FAILURE(); });
    RunFrames();
}

TEST_F(EventSocket, TheLaterSocketGoesFirstAndItsThrowStopsNobody) {
    socket->Connect("a", 1);
    const auto later = Make<TcpSocket>();
    // Records the text and throws it in one go. The pass logs the error and goes on to the socket
    // made earlier.
    later->OnException.Add([&](SocketException&) { throw Error(events.emplace_back("later")); });
    later->Connect("b", 1);
    RunFrames();
    EXPECT_THAT(events, ElementsAre("later", "\"a\" is not an IP address"));
    EXPECT_THAT(TakeProblems(), ElementsAre("Exception: later"));
}

TEST_F(EventSocket, DestroyingTheDispatcherEndsConnectionsAndDropsTheirEvents) {
    Peer peer = Connect();
    socket->SendBytes(Bytes());
    dispatcher->DestroyNow();
    // A new dispatcher gives leftover events a way to the handlers, so the empty list below proves
    // that they went with the old one.
    dispatcher = GameObject::Create("reloaded").AddComponent<SocketManager>();
    EXPECT_EQ(peer.ReadToEnd(), "");
    RunFrames();
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace veltrane::test

/*
 * Tests TcpWebSocket against loopback peers, from connecting through sending and receiving to
 * failure and shutdown. SocketProbe records what the handlers hear; frames bring opening and data,
 * and FixedStep runs the manager pass that reports failures. OpenTcp starts a test with an open
 * connection, while the other tests build their sockets themselves to catch them at earlier
 * stages. The last group looks at the manager pass itself: its order, its bounds and what is left
 * after shutdown.
 */
#include <fmt/format.h>

#include <thread>

#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "socket_probe.h"
#include "support/log_watch.h"

namespace veltrane::test {
namespace {

using namespace std::chrono_literals;
using Net::SocketState;
using Net::TcpWebSocket;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

void FixedStep() { Net::TcpWebSocketMgr::ins().Update(); }

struct OpenTcp : testing::Test {
    // A fatal failure in here keeps the test body from running without a connection.
    void SetUp() override { probe.AwaitOpen(); }

    // The order of these members matters: the probe needs the listener's address, and Accept needs
    // a probe that is already connecting.
    Listener listener;
    SocketProbe probe{listener.Address()};
    Peer peer = listener.Accept();
};

TEST(ScriptSocket, EveryStrategyConnectsByNameAndSendsWhatWasQueuedMeanwhile) {
    Listener listener;
    for (const int32_t strategy : {0, 1, 5}) {
        // The strategy is static, so it has to be set before the socket is made.
        TcpWebSocket::connectType = strategy;
        SocketProbe probe(fmt::format("localhost:{}", listener.Port()));
        probe.Send("one");
        probe.Send("");
        // Sent from the open handler, this must still come after what was queued while connecting.
        probe.socket->onopen.Add([&] { probe.Send("two"); });
        EXPECT_THAT(probe.events, IsEmpty());

        Peer peer = listener.Accept();
        EXPECT_EQ(peer.Read(6), "onetwo");
        peer.Write("back");
        probe.AwaitBytes(4);
        EXPECT_THAT(probe.chunks, ElementsAre("back"));
    }
}

TEST(ScriptSocket, ReportsAFailedConnectOnceAtTheFixedStep) {
    Listener listener;
    listener.Refuse();
    const std::pair<std::string, std::string> cases[] = {
        {listener.Address(), "error: Connection refused [socket errno]:111"},
        {"ws://" + listener.Address(), "error: Connection refused [socket errno]:111"},
        {"nowhere", "error: Invalid address: the port is missing"},
    };
    for (const auto& [url, error] : cases) {
        SocketProbe probe(url);
        ASSERT_TRUE(RunUntil([&] { return probe.socket->GetState() == SocketState::error; }));
        // The state already says error, but the handlers hear of it only in the pass, and the
        // second pass must not repeat it.
        EXPECT_THAT(probe.events, IsEmpty());
        FixedStep();
        FixedStep();
        EXPECT_THAT(probe.events, ElementsAre(error, "close"));
    }
    SocketProbe withoutAddress(std::nullopt);
    // Without any address the socket fails too, but raises neither an error nor a close event.
    EXPECT_THAT(withoutAddress.AwaitFailure(), IsEmpty());
}

TEST_F(OpenTcp, LastWordsOfAHalfClosedPeerArriveBeforeTheFailure) {
    peer.Write("bye");
    peer.CloseSendingSide();
    EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", "error: Recv failed", "close"));
    EXPECT_THAT(probe.chunks, ElementsAre("bye"));
    probe.Send("too late");
    EXPECT_EQ(peer.ReadToEnd(), "");
}

TEST_F(OpenTcp, SendingIntoAResetConnectionNeitherHangsNorSignals) {
    peer.Reset();
    // Six million bytes are far more than the send buffer holds, so a Send that waited for a dead
    // connection would hang here. Writing to a reset connection must not raise SIGPIPE either.
    for (int round = 0; round < 100; ++round) probe.Send(std::string(60000, 'x'));
    EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", HasSubstr("error: "), "close"));
}

TEST_F(OpenTcp, AResetCarriesItsErrorCode) {
    peer.Reset();
    EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", testing::EndsWith(" [socket errno]:104"), "close"));
}

TEST_F(OpenTcp, RecvHandsOutOnlyTheCurrentChunk) {
    const Bytes buffer(4);
    std::vector<std::string> pieces;
    const auto recv = [&] { pieces.emplace_back(buffer.View().substr(0, probe.socket->Recv(buffer))); };
    // The probe's own handler would read the whole chunk first.
    probe.socket->onmessage.Clear();
    probe.socket->onmessage.Add([&](int32_t) { recv(), recv(); });

    for (const char* chunk : {"abcdefLOST", "xyz"}) {
        const size_t before = pieces.size();
        peer.Write(chunk);
        ASSERT_TRUE(RunUntil([&] { return pieces.size() > before; }));
        recv();
    }
    // Each chunk is read twice inside the handler and once after it. Of the first, "ST" is left
    // over and lost: the late read gets nothing, and the next chunk starts clean with "xyz".
    EXPECT_THAT(pieces, ElementsAre("abcd", "efLO", "", "xyz", "", ""));
}

TEST_F(OpenTcp, AThrowingHandlerEndsTheConnection) {
    probe.socket->onmessage.Add([](int32_t) { throw Error("\nbad packet \r\n"); });
    peer.Write("x");
    // Line feeds are trimmed at both ends of the text, but the space and the carriage return stay.
    EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", "error: bad packet \r", "close"));
    EXPECT_EQ(peer.ReadToEnd(), "");
}

TEST_F(OpenTcp, CloseNotifiesAtOnceAndOnlyOnce) {
    // Closing again from inside the close handler must not call the handlers a second time.
    probe.socket->onclose.Add([&] { probe.socket->Close(true); });
    probe.socket->Close(true);
    EXPECT_THAT(probe.events, ElementsAre("open", "close"));
    EXPECT_EQ(peer.ReadToEnd(), "");
    RunFrames(2);
    FixedStep();
    EXPECT_THAT(probe.events, ElementsAre("open", "close"));
    EXPECT_EQ(probe.socket->GetState(), SocketState::closed);
}

TEST(ScriptSocket, CloseWhileConnectingIsFinalAndSendsNothing) {
    Listener listener;
    SocketProbe probe(listener.Address());
    probe.Send("never");
    while (!listener.HasCaller()) std::this_thread::sleep_for(1ms);
    probe.socket->Close(true);
    EXPECT_EQ(listener.Accept().ReadToEnd(), "");
    RunFrames(2);
    EXPECT_THAT(probe.events, ElementsAre("close"));
    EXPECT_EQ(probe.socket->GetState(), SocketState::closed);
}

TEST(ScriptSocket, ASendWithNoHopeOfRoomFailsTheSocket) {
    Listener listener;
    SocketProbe fits(listener.Address(), 100), tooLong(listener.Address(), 100),
        early(listener.Address(), 100);
    // With a size of 100 the longest record that fits is 111 bytes. One byte more fails the socket
    // before it has even opened.
    fits.Send(std::string(111, 'x'));
    tooLong.Send(std::string(112, 'x'));
    EXPECT_EQ(fits.socket->GetState(), SocketState::connecting);
    EXPECT_THAT(tooLong.AwaitFailure(), ElementsAre(HasSubstr("can never fit"), "close"));

    // Each record would fit alone, but together they need 120 bytes.
    early.socket->onopen.Add([&] { early.Send(std::string(60, 'x')), early.Send(std::string(60, 'x')); });
    EXPECT_THAT(early.AwaitFailure(), ElementsAre("open", HasSubstr("is full"), "close"));
    // A size this close to the 32-bit limit is refused by the constructor.
    EXPECT_THROW(Make<TcpWebSocket>(listener.Address(), 0xFFFFFFF0), Error);
}

TEST_F(OpenTcp, APeerThatReadsNothingFailsTheSocketInsteadOfHangingTheFrame) {
    // Send blocks this thread while it waits for room, so another one has to move the clock. At
    // 0.1 s every 5 ms the limit of 5 s passes in about a quarter of a second.
    std::jthread clock([](std::stop_token stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(5ms)) AdvanceClock(0.1);
    });
    while (probe.socket->GetState() == SocketState::opened) probe.Send(std::string(60000, 'x'));
    EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", HasSubstr("read nothing for 5 s"), "close"));
}

TEST_F(OpenTcp, ALongRecordGrowsTheScratchOnce) {
    const std::string record = Pattern(100000);
    for (int round = 0; round < 2; ++round) {
        probe.Send(record);
        EXPECT_TRUE(peer.Read(record.size()) == record);
    }
    // The first record goes beyond 65536 and logs the growth; the second finds the larger scratch
    // and logs nothing.
    EXPECT_THAT(TakeProblems(), ElementsAre("send buffer size > 65536"));
}

TEST_F(OpenTcp, AFloodIsHeldBackAndLosesNothing) {
    const std::string block(1 << 20, 'x');
    size_t written = 0;
    // No frame runs here, so nobody takes the data. Twenty refusals in a row, about 100 ms, count
    // as held back, and 200 MiB ends the loop if that never happens.
    for (int refusals = 0; refusals < 20 && written < 200 * block.size();) {
        const size_t taken = peer.WriteSome(block);
        written += taken;
        refusals = taken ? 0 : refusals + 1;
        if (!taken) std::this_thread::sleep_for(5ms);
    }
    EXPECT_LT(written, 100 * block.size());
    RunFrames();
    // One round of frames hands over a limited amount, not the whole backlog.
    EXPECT_LT(probe.received, 3 * block.size());
    probe.AwaitBytes(written);
    EXPECT_EQ(probe.received, written);
}

TEST(SocketManagerPass, ReportsInOrderWhateverTheHandlersDo) {
    // All four addresses are malformed, so each socket has a failure waiting for the pass.
    SocketProbe closesOthers("a"), closed("b"), throws("c"), last("d");
    std::string order;
    closesOthers.socket->onerror.Add([&](const std::string&) {
        order += "a";
        closesOthers.socket->Close(true);
        closed.socket->Close(true);
    });
    // The append comes first, so the error carries "ac", the order so far.
    throws.socket->onerror.Add([&](const std::string&) { throw Error(order += "c"); });
    last.socket->onclose.Add([&] { order += "d"; });
    // Handlers stay for the life of the process, so this one must not refer to the case's stack.
    const auto unhandled = std::make_shared<std::string>();
    Logger::AddUnhandledHandler(
        [unhandled](const std::exception& exception) { *unhandled += exception.what(); });

    FixedStep();
    EXPECT_EQ(order, "acd");
    EXPECT_THAT(closesOthers.events, ElementsAre(HasSubstr("error: "), "close"));
    // Closed by the first socket's handler before its own turn, it hears the close but not its
    // error.
    EXPECT_THAT(closed.events, ElementsAre("close"));
    // The throw costs this socket its close event, yet the last socket still gets its turn.
    EXPECT_THAT(throws.events, ElementsAre(HasSubstr("error: ")));
    EXPECT_EQ(*unhandled, "");
    // The thrown error is kept back and reaches the unhandled handlers only with the next frame.
    RunFrames();
    EXPECT_EQ(*unhandled, "ac");
    EXPECT_THAT(TakeProblems(), ElementsAre("Exception: ac"));
}

TEST(SocketManagerPass, EndlessReconnectingTakesTwoTurnsAPass) {
    int closes = 0;
    // The reference ends with the statement, so the manager must keep the socket until its close
    // is reported. That close opens the next one.
    std::function<void()> open = [&] { Make<TcpWebSocket>("bad")->onclose.Add([&] { ++closes, open(); }); };
    open();
    FixedStep();
    // The socket opened by the first close still gets its turn in this pass, but the one after it
    // waits. Without such a bound the pass would never end.
    EXPECT_EQ(closes, 2);
    FixedStep();
    EXPECT_EQ(closes, 4);
}

TEST(SocketManagerPass, ShutdownIsSilentAndLeavesNoDescriptorOrThread) {
    Listener listener;
    // A sanitizer starts a thread of its own along with the first of ours.
    std::thread([] {}).join();
    const size_t descriptors = CountEntries("/proc/self/fd"), threads = CountEntries("/proc/self/task");
    {
        SocketProbe open(listener.Address());
        open.AwaitOpen();
        SocketProbe handshaking("ws://" + listener.Address());
        Peer first = listener.Accept(), second = listener.Accept();
        // The handshake is read but not answered, which keeps this socket in the middle of it.
        second.ReadHandshake();
        SocketProbe resolving(fmt::format("localhost:{}", listener.Port())), failed("bad");

        FrameLoop::Shutdown();
        FixedStep();
        EXPECT_THAT(open.events, ElementsAre("open"));
        for (const SocketProbe* probe : {&handshaking, &resolving, &failed})
            EXPECT_THAT(probe->events, IsEmpty());
        // The two extra descriptors are the accepted peers held by this test, so the sockets have
        // given up theirs.
        EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors + 2);
    }
    // A thread may need a moment to disappear after shutdown, so the count is awaited and not just
    // compared.
    EXPECT_TRUE(RunUntil([&] { return CountEntries("/proc/self/task") <= threads; }));
}

}  // namespace
}  // namespace veltrane::test

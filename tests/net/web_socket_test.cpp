/*
 * Drives the client's web socket against a scripted peer and checks the bytes on the wire, the
 * messages handed out and the order of events. The peer reads and writes raw protocol frames,
 * while the probe records the client's chunks and its open, error and close events. Messages reach
 * the handlers while program frames run, so the order of peer writes, waits and RunFrames calls
 * decides what a test proves. The last tests talk to a separate server, plain and over TLS.
 */
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "socket_probe.h"
#include "support/sockets/ws_server.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// 512 KiB, the longest piece in which a message is handed out.
constexpr size_t largestChunk = 524288;
// The payload starts with the status code in network order, 0x03E8 = 1000, normal closure in the
// WebSocket protocol. The N is no hex digit, so it ends the escape before it.
const Peer::Frame normalClose{Closing, "\x03\xE8NormalClosure"};

// The order of the members matters: the probe needs the listener's address, and Accept needs the
// probe's connection. A test starts with the upgrade request still unanswered.
struct Handshaking : testing::Test {
    Listener listener;
    SocketProbe probe{"ws://" + listener.Address()};
    Peer peer = listener.Accept();
};

struct OpenWebSocket : Handshaking {
    void SetUp() override {
        peer.Upgrade();
        probe.AwaitOpen();
    }
};

TEST_F(Handshaking, ARefusedUpgradeIsAFailure) {
    peer.ReadHandshake();
    // A refusal raises no "open", and the client hangs up without a close frame, hence the empty
    // rest.
    peer.Write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    EXPECT_THAT(probe.AwaitFailure(), ElementsAre(HasSubstr("handshake"), "close"));
    EXPECT_EQ(peer.ReadToEnd(), "");
}

TEST_F(Handshaking, ACloseWaitsForTheHandshakeAndThenSaysGoodbye) {
    const std::string answer = peer.ReadHandshake();
    // Asked for while the upgrade is unanswered, the close frame is held back until the handshake
    // is done, and that late success raises no "open".
    probe.socket->Close(true);
    peer.Write(answer);
    EXPECT_EQ(peer.ReadFrame(), normalClose);
    peer.Write(FrameOf(Closing, ""));
    EXPECT_EQ(peer.ReadToEnd(), "");
    EXPECT_THAT(probe.events, ElementsAre("close"));
}

TEST_F(OpenWebSocket, EachSendIsOneBinaryMessage) {
    // The lengths sit at the protocol's borders: up to 125 fits the head's 7 bits, 126 to 65535
    // takes 16 more bits, 65536 takes 64.
    for (const size_t length : {5, 0, 125, 126, 65535, 65536}) probe.Send(Pattern(length));
    for (const size_t length : {5, 0, 125, 126, 65535, 65536})
        EXPECT_TRUE(peer.ReadFrame() == Peer::Frame(Binary, Pattern(length)));
}

TEST_F(OpenWebSocket, MessagesArriveWholeUnlessLongerThanAChunk) {
    const std::string chunk = Pattern(largestChunk);
    // The fragments "a", "" and "b" join to "ab". The empty last frame after a full chunk yields
    // no empty piece, and a message 4 bytes longer than a chunk is cut into the chunk and "rest".
    peer.Write(FrameOf(Text, "text") + FrameOf(FirstBinary, "a") + FrameOf(Middle, "") + FrameOf(Last, "b") +
               FrameOf(FirstBinary, chunk) + FrameOf(Last, "") + FrameOf(Binary, chunk + "rest"));
    probe.AwaitBytes(2 * largestChunk + 10);
    EXPECT_TRUE(probe.chunks == (std::vector<std::string>{"text", "ab", chunk, chunk, "rest"}));
}

TEST_F(OpenWebSocket, AHundredMebibytesArriveInPieces) {
    size_t pieces = 0;
    probe.socket->onmessage.Clear();
    // Only full pieces count: 104857600 / 524288 = 200, so one short piece would keep the sum
    // below 200.
    probe.socket->onmessage.Add([&](int32_t count) { pieces += count == largestChunk; });
    const std::string mebibyte(1 << 20, 'x');
    peer.Write(FrameHead(Binary, 100 * mebibyte.size()));
    for (int count = 0; count < 100; ++count) peer.Write(mebibyte);
    EXPECT_TRUE(RunUntil([&] { return pieces == 200; }));
}

TEST_F(OpenWebSocket, PingsAreAnsweredAndABurstIsReadWhileNoFrameRuns) {
    std::string burst;
    for (int number = 0; number < 2000; ++number) burst += FrameOf(Binary, "x");
    burst += FrameOf(Ping, "there?");
    // The ping ends the burst, so its answer shows that the socket has read the 2000 messages
    // before it, though none is handed out until a program frame runs.
    ASSERT_EQ(peer.WriteSome(burst), burst.size());
    ASSERT_TRUE(peer.AwaitReadable());
    EXPECT_THAT(probe.chunks, SizeIs(0));
    RunFrames();
    EXPECT_THAT(probe.chunks, SizeIs(2000));
    EXPECT_EQ(peer.ReadFrame(), Peer::Frame(Pong, "there?"));
}

TEST_F(OpenWebSocket, SlowHandlersLeaveTheRestOfABurstForLaterFrames) {
    // The clock moves on with each message, which uses up the frame's time: the first frame hands
    // out "a", and "b" waits for a later one.
    probe.socket->onmessage.Add([](int32_t) { AdvanceClock(1); });
    peer.Write(FrameOf(Binary, "a") + FrameOf(Binary, "b") + FrameOf(Ping, ""));
    ASSERT_TRUE(peer.AwaitReadable());
    RunFrames();
    EXPECT_THAT(probe.chunks, ElementsAre("a"));
    peer.Write(FrameOf(Binary, "c") + FrameOf(Closing, ""));
    probe.AwaitFailure();
    EXPECT_THAT(probe.chunks, ElementsAre("a", "b", "c"));
}

TEST_F(OpenWebSocket, APendingReadStillGetsOneMessageAfterClose) {
    probe.socket->Close(true);
    EXPECT_EQ(peer.ReadFrame(), normalClose);
    // Both messages arrive after the client's own close frame. The read that was still pending
    // yields "late", "later" is dropped, and the peer's answering close raises no error.
    peer.Write(FrameOf(Binary, "late") + FrameOf(Binary, "later") + FrameOf(Closing, ""));
    EXPECT_EQ(peer.ReadToEnd(), "");
    RunFrames(2);
    EXPECT_THAT(probe.chunks, ElementsAre("late"));
    EXPECT_THAT(probe.events, ElementsAre("open", "close"));
}

TEST_F(OpenWebSocket, CloseInsideTheMessageHandlerEndsTheMessages) {
    // The close frame that the peer awaits comes from this handler. "b" was written together with
    // "a", yet must not be handed out after the close.
    probe.socket->onmessage.Add([&](int32_t) { probe.socket->Close(true); });
    peer.Write(FrameOf(Binary, "a") + FrameOf(Binary, "b"));
    EXPECT_EQ(peer.ReadFrame(), normalClose);
    RunFrames(2);
    EXPECT_THAT(probe.chunks, ElementsAre("a"));
}

TEST(WebSocket, EveryEndingIsAnErrorAndThenAClose) {
    // A plain string must match the whole error. 0x83 is the final bit with the reserved opcode 3,
    // and the last ending keeps 5 bytes of a frame that announces a payload of 9.
    const std::pair<std::string, testing::Matcher<std::string>> cases[] = {
        {FrameOf(Closing, "\x03\xE8"), "error: Recv failed"},
        {FrameOf(Binary, ""), "error: Recv failed"},
        {FrameOf(0x83, "x"), HasSubstr("opcode")},
        {FrameOf(Text, "\xFF\xFE"), HasSubstr("not valid utf8")},
        {FrameOf(Binary, "cut short").substr(0, 5), "error: End of file"},
    };
    Listener listener;
    for (const auto& [ending, error] : cases) {
        SocketProbe probe("ws://" + listener.Address());
        Peer peer = listener.Accept();
        peer.Write(peer.ReadHandshake() + FrameOf(Binary, "last") + ending);
        peer.CloseSendingSide();
        EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", error, "close"));
        EXPECT_THAT(probe.chunks, ElementsAre("last"));
        peer.ReadToEnd();
    }
}

// The protocol keeps that bit clear. A length that had it would leave the socket waiting for more bytes than
// any peer can send, so the fault must show at once, with the peer still connected.
TEST(WebSocket, AFrameLengthWithItsTopBitSetFailsAtOnce) {
    Listener listener;
    for (const uint64_t length : {uint64_t{1} << 63, ~uint64_t{0}}) {
        SocketProbe probe("ws://" + listener.Address());
        Peer peer = listener.Accept();
        peer.Write(peer.ReadHandshake() + FrameOf(Binary, "last") + FrameHead(Binary, length) + "more");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT(probe.AwaitFailure(), ElementsAre("open", HasSubstr("top bit"), "close")) << length;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << length;
        EXPECT_THAT(probe.chunks, ElementsAre("last"));
    }
}

void ExpectEchoes(SocketProbe& probe) {
    // Starting from what the probe already holds, such as the TLS server's greeting, lets the
    // comparison cover the whole list.
    std::vector<std::string> sent = probe.chunks;
    const std::string pattern = Pattern(2000);
    for (size_t length = 1; length <= pattern.size(); ++length)
        probe.Send(sent.emplace_back(pattern, 0, length));
    ASSERT_TRUE(RunUntil([&] { return probe.chunks.size() == sent.size(); }));
    EXPECT_TRUE(probe.chunks == sent);
}

TEST(WebSocket, EchoesFarMoreThanTheRingHoldsWithAnIndependentServer) {
    const WsServer server;
    SocketProbe probe(server.Url(), 4096);
    probe.AwaitOpen();
    ExpectEchoes(probe);
}

struct SecureWebSocket : testing::Test {
    // A key and a self-signed certificate in one file.
    std::string Certify(const std::string& host, const std::string& name) const {
        const std::string file = folder / name;
        // Key and certificate both go to standard output and so into one file, and -nodes leaves
        // the key without a passphrase.
        const auto command = fmt::format(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN={0} "
            "-addext subjectAltName=DNS:{0} -keyout - -out - >'{1}' 2>/dev/null",
            host, file);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return file;
    }

    TemporaryFolder folder;
};

TEST_F(SecureWebSocket, TalksToATrustedServerAndNamesIt) {
    const std::string certificate = Certify("localhost", "server.pem");
    // OpenSSL looks here for its default certificates, so this must be set before the probe
    // connects. A self-signed certificate is its own issuer, so one file serves both sides.
    setenv("SSL_CERT_FILE", certificate.c_str(), true);
    const WsServer server(certificate);
    SocketProbe probe(server.Url("localhost") + "/hello?id=1");
    probe.AwaitBytes(1);
    EXPECT_THAT(probe.chunks, ElementsAre("/hello?id=1 sni=localhost"));
    ExpectEchoes(probe);
}

TEST_F(SecureWebSocket, RefusesAnUntrustedCertificateAndOneForAnotherHost) {
    const std::string trusted = Certify("other.example", "trusted.pem");
    setenv("SSL_CERT_FILE", trusted.c_str(), true);
    const WsServer otherHost(trusted), untrusted(Certify("localhost", "untrusted.pem"));
    // The first two URLs lead to a certificate that is in the client's store but names
    // other.example, the third to one that names localhost but is not in the store. None may raise
    // "open".
    for (const auto& url : {otherHost.Url("localhost"), otherHost.Url(), untrusted.Url("localhost")}) {
        SocketProbe probe(url);
        EXPECT_THAT(probe.AwaitFailure(), ElementsAre(HasSubstr("certificate verify failed"), "close"))
            << url;
    }
}

}  // namespace
}  // namespace veltrane::test

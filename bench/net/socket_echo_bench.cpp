// A script that echoes small messages against a `ws` server, beside Node's own `ws` client.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/error.h"
#include "engine/scene/frame_loop.h"
#include "support/figures.h"
#include "support/script/script_fixture.h"
#include "support/sockets/ws_server.h"

namespace veltrane::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int inFlight = 1000;
constexpr int messageSize = 64;
constexpr auto duration = 3s;

// Runs the Node client to its end and reads the single number it prints as messages per second.
// The unique_ptr closes the pipe on each way out, also when the throw is taken.
double NodeRate(const std::string& url) {
    const auto command = fmt::format("node bench/net/node_client.mjs {} {} {} {}", url, inFlight, messageSize,
                                     duration.count());
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> output(popen(command.c_str(), "r"), pclose);
    double rate = 0;
    if (!output || std::fscanf(output.get(), "%lf", &rate) != 1) throw Error("the Node client failed");
    return rate;
}

// What one timed stretch achieved: messages received, seconds that really passed, and frames run.
struct Run {
    double messages;
    double seconds;
    int frames = 0;
};

// Runs frames for the given length and counts the messages by difference: the counter goes in
// negated at the start and is added at the end, so 500 before and 1,700 after give 1,200.
Run RunFrames(test::ScriptFixture& scripts, Clock::duration length, Clock::duration framePeriod) {
    Run run{-std::stod(scripts.Evaluate("received"))};
    run.seconds = SecondsFor([&] {
        for (const auto start = Clock::now(); Clock::now() - start < length;) {
            FrameLoop::RunFrame();
            // Each deadline is reckoned from the start, so a late frame does not push back those
            // after it. With a period of zero the deadline has already passed and the loop runs
            // flat out.
            std::this_thread::sleep_until(start + ++run.frames * framePeriod);
        }
    });
    run.messages += std::stod(scripts.Evaluate("received"));
    return run;
}

void Measure() {
    const test::WsServer server;
    // Node finishes before the script begins, so the two never compete for the processor.
    const double nodeRate = NodeRate(server.Url());

    test::ScriptFixture scripts;
    // Opening sends 1,000 messages, and each one received sends one back, so the number in flight
    // stays the same however fast the frames are.
    scripts.Run(
        fmt::format("const url = '{}', inFlight = {}, size = {};", server.Url(), inFlight, messageSize) + R"(
        globalThis.received = 0;
        globalThis.socket = new Native.Net.TcpWebSocket(url);
        const buffer = new ArrayBuffer(size);
        socket.add_onopen(() => {
            for (let sent = 0; sent < inFlight; sent++) socket.send(buffer, size);
        });
        socket.add_onmessage(count => {
            received++;
            socket.send(buffer, socket.recv(buffer, count));
        });
    )");
    // An uncounted second in which the connection opens and the echo gets going; its result is
    // dropped.
    RunFrames(scripts, 1s, 0s);

    const Run unlimited = RunFrames(scripts, duration, 0s);
    ReportAtLeast("Script echo over WebSocket, 64 bytes, 1,000 in flight",
                  unlimited.messages / unlimited.seconds, nodeRate, "messages/s", "Node's ws client");
    const Run paced = RunFrames(scripts, duration, 16667us);
    // At 60 frames a second, 500 messages a frame come to 30,000 a second, or half of those in
    // flight handled in each frame.
    ReportAtLeast("The same at 60 frames a second", paced.messages / paced.frames, 500, "messages/frame");
    FrameLoop::Shutdown();
}

}  // namespace
}  // namespace veltrane::bench

int main() { veltrane::bench::Measure(); }

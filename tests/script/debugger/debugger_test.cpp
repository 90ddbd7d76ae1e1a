/*
 * Opens environments with and without a debugger port, and lets a separate client process debug
 * one of them. The number of sockets the process holds shows whether a port was opened. The client
 * talks to the environment while the test keeps ticking it, so both have to run at once.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "support/log_watch.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

using test::ScriptFixture;

// Port 0 lets the system choose a free port, which getsockname then reads back. The socket is
// closed again so that an environment can listen there.
int32_t FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// Sockets of any kind that the process holds.
size_t CountSockets() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be gone by the time its link is read. The error code keeps that from
        // throwing, and the empty path it leaves is not counted.
        std::error_code gone;
        if (std::filesystem::read_symlink(entry, gone).string().starts_with("socket:")) ++count;
    }
    return count;
}

TEST(Debugger, MinusOneOpensNoPort) {
    const size_t before = CountSockets();
    {
        ScriptFixture closed(&ScriptFixture::OfferEverything, ScriptEnvironment::noDebugger);
        EXPECT_EQ(CountSockets(), before);
        EXPECT_EQ(closed.Evaluate("1 + 1"), "2");
    }
    const ScriptFixture open(&ScriptFixture::OfferEverything, FreePort());
    EXPECT_EQ(CountSockets(), before + 1);
}

TEST(Debugger, AClientStopsAtABreakpointStepsAndResumes) {
    const int32_t port = FreePort();
    ScriptFixture script(&ScriptFixture::OfferEverything, port);
    script.AddModule("game/loop.js", R"(setInterval(function step() {
        const word = "汉";
        globalThis.first = word;
        globalThis.second = word;
    });)");
    script.GetEnvironment().ExecuteModule("game/loop.js");

    // The time limit ends a client that hangs, and the result is then not 0.
    const std::string command = "timeout 60 node tests/script/debugger/client.mjs " + std::to_string(port);
    // The client waits on another thread, because this one has to go on calling Tick for the
    // script to run and answer.
    auto client = std::async(std::launch::async, [&] { return std::system(command.c_str()); });
    while (client.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) script.Tick();
    EXPECT_EQ(client.get(), 0);
    // Nothing in the module sets `visited`, so it shows that the client changed the running
    // script.
    EXPECT_EQ(script.Evaluate("globalThis.visited"), "true");
}

TEST(Debugger, APortInUseIsLoggedAndIsFreeAgainAfterDisposal) {
    const int32_t port = FreePort();
    ScriptFixture first(&ScriptFixture::OfferEverything, port);
    ScriptFixture second(&ScriptFixture::OfferEverything, port);
    EXPECT_THAT(test::TakeProblems(), testing::ElementsAre(testing::HasSubstr("cannot listen on port")));
    EXPECT_EQ(second.Evaluate("1 + 1"), "2");

    first.GetEnvironment().Dispose();
    ScriptFixture third(&ScriptFixture::OfferEverything, port);
}

}  // namespace
}  // namespace veltrane

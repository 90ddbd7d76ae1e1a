/*
 * Reloads the client's scripts many times over unfinished work and checks that descriptors,
 * threads and memory don't grow. The client asks the test server for "round" before each round of
 * work, and the handler samples the client through /proc while the client waits for the answer.
 * The samples are shared between the handler and the test under one mutex, and the test compares
 * the least early value with the least late one.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <mutex>

#include "base/files.h"
#include "base/text.h"
#include "support/frames.h"
#include "support/game/tiny_game.h"
#include "support/sockets/ws_server.h"

namespace veltrane::test {
namespace {

using namespace testing;

struct Usage {
    int64_t kibibytes, descriptors, threads;
};

Usage UsageOf(pid_t process) {
    const std::filesystem::path proc = fmt::format("/proc/{}", process);
    const auto count = [&](const char* name) {
        return std::ranges::distance(std::filesystem::directory_iterator(proc / name));
    };
    // The second field of statm is the resident size in pages: 300 pages of 4096 bytes come to
    // 1200 KiB.
    const int64_t pages = ParseInt32(Split(ReadFile(proc / "statm"), ' ').at(1)).value();
    return {pages * getpagesize() / 1024, count("fd"), count("task")};
}

// A leak raises the least of several rounds; a connection that is still closing does not.
int64_t Least(std::span<const Usage> rounds, int64_t Usage::*what) {
    return std::ranges::min(rounds, {}, what).*what;
}

using Restart = TinyGame;

TEST_F(Restart, ReloadsOverWorkInFlightLeaveNothingBehind) {
    const size_t reloads = Rounds(30);
    Write("scripts/root.js", ReadFile("tests/e2e/faults/restart.js"));
    Ship();
    server.Serve("ping", {"pong"});
    server.Serve("stalled", {"never all of it"});
    server.Spoil("stalled", HttpFault::Stall);
    server.Spoil("raw/level", HttpFault::Corrupt);

    // Each round asks what to do before it starts its work, and is measured while it waits for the answer.
    const WsServer echo;
    std::mutex lock;
    std::vector<Usage> usage;
    // Held until the process id is known, so a first request that comes early waits instead of
    // sampling process 0.
    std::unique_lock starting(lock);
    pid_t process = 0;
    server.Serve("round", [&](const HttpRequest&) {
        const std::lock_guard guard(lock);
        usage.push_back(UsageOf(process));
        // The sample just taken counts, so with 30 reloads the samples 1 to 30 get the address and
        // the 31st gets the empty answer.
        return HttpReply{usage.size() <= reloads ? echo.Url() : ""};
    });
    ChildProcess client = Start();
    process = client.GetId();
    starting.unlock();
    for (size_t round = 1; round <= reloads; ++round) {
        ASSERT_TRUE(RunUntil([&] { return server.Requests("round").size() > round; }))
            << client.GetOutput() << client.GetErrors();
    }
    ASSERT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(), Not(AnyOf(HasSubstr("[error]"), HasSubstr("[exception]"))));
    EXPECT_EQ(CountOf(client.GetOutput(), "Dispose JsEnv"), reloads + 1);

    const std::lock_guard guard(lock);
    // Skips five rounds of warming up. Of 31 samples, early holds indices 5 to 12 and late 23 to
    // 30; fewer than 13 samples would put subspan out of range.
    const auto early = std::span(usage).subspan(5, 8), late = std::span(usage).last(8);
    const auto growth = [&](const char* name, int64_t Usage::*what) {
        fmt::print("{}: {} at first, {} after {} reloads\n", name, Least(early, what), Least(late, what),
                   reloads);
        return Least(late, what) - Least(early, what);
    };
    EXPECT_LE(growth("descriptors", &Usage::descriptors), 4);  // idle HTTP connections come and go
    EXPECT_LE(growth("threads", &Usage::threads), 0);
#ifndef __SANITIZE_ADDRESS__  // which holds freed memory back, and reports leaks itself
    EXPECT_LE(growth("KiB", &Usage::kibibytes), 8 * 1024);
#endif
}

}  // namespace
}  // namespace veltrane::test

#include "shell/client/signals.h"

#include <atomic>
#include <csignal>
#include <ctime>

#include "engine/platform/main_loop.h"

namespace veltrane {
namespace {

// One request often arrives twice, directly and by way of a launcher, so a prompt repeat must not kill.
constexpr time_t graceSeconds = 3;

std::atomic<time_t> graceEnd = 0;

void OnStopSignal(int signal) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    RequestMainLoopStop();
    if (graceEnd == 0) {
        graceEnd = now.tv_sec + graceSeconds;
    } else if (now.tv_sec >= graceEnd) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

}  // namespace

void HandleSignals() {
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    stop.sa_flags = SA_RESTART;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace veltrane

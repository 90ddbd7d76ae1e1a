/*
 * Starts a program with its standard output on a pipe and stamps each finished line with the time
 * since the start. Observe reads until the pipe closes, and only then collects the exit status,
 * the total time and the peak memory. Find searches the lines afterwards, and the reference it
 * returns lives only as long as the run's list is unchanged.
 */
#include "support/observed_run.h"

#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

namespace veltrane::bench {

const ObservedRun::Line& ObservedRun::Find(std::string_view part) const {
    for (const Line& line : lines) {
        if (line.text.find(part) != std::string::npos) return line;
    }
    throw std::runtime_error(fmt::format("the log lacks \"{}\"", part));
}

ObservedRun Observe(std::vector<std::string> command,
                    const std::function<bool(const std::vector<ObservedRun::Line>&)>& enough,
                    double seconds) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    // posix_spawnp needs a null at the end. The pointers lead into command's own strings, which
    // must stay untouched until the spawn.
    arguments.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, output[0]);

    // Taken before the spawn, so the time to load the program counts.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t process;
    const int spawned = posix_spawnp(&process, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // While this process held a writing end, the read below would never report the end of the
    // output.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + command[0]);
    }

    ObservedRun run;
    std::string pending;
    bool ending = false;
    for (;;) {
        // The poll below waits at most 100 ms, so this is tested even when the program is silent.
        // SIGTERM is sent once, and reading goes on to catch the last lines.
        if (!ending && ((enough && enough(run.lines)) || (seconds > 0 && elapsed() > seconds * 1000))) {
            kill(process, SIGTERM);
            ending = true;
        }
        pollfd readable{output[0], POLLIN, 0};
        if (poll(&readable, 1, 100) < 0 && errno != EINTR) break;
        if (!(readable.revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t read = ::read(output[0], buffer, sizeof buffer);
        if (read <= 0) break;
        pending.append(buffer, static_cast<size_t>(read));
        // One read may bring several lines or a part of one: "ab\ncd" yields "ab\n" and leaves
        // "cd" pending.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            run.lines.push_back({pending.substr(0, end + 1), elapsed()});
    }
    close(output[0]);
    rusage usage{};
    if (wait4(process, &run.status, 0, &usage) != process) throw std::runtime_error(command[0] + " was lost");
    run.milliseconds = elapsed();
    // Linux gives ru_maxrss in KiB.
    run.peakMebibytes = usage.ru_maxrss / 1024.0;
    return run;
}

}  // namespace veltrane::bench

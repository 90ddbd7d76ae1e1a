#include "support/process/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "base/error.h"
#include "base/files.h"

namespace veltrane::test {
namespace {

using namespace std::chrono_literals;

bool Await(const std::function<bool()>& condition, std::chrono::seconds patience = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (folder / "out").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (folder / "err").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    const int error = posix_spawnp(&pid, arguments.front(), &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw Error("cannot start " + command.front() + ": " + std::strerror(error));
}

ChildProcess::~ChildProcess() {
    for (const int signal : {SIGTERM, SIGKILL}) {
        Signal(signal);
        Await([this] { return HasEnded(); }, 5s);
    }
}

bool ChildProcess::HasEnded() {
    int raw = 0;
    if (!status && waitpid(pid, &raw, WNOHANG) == pid)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status.has_value();
}

int ChildProcess::Wait() {
    if (!Await([this] { return HasEnded(); }))
        throw Error("the program does not end; it wrote:\n" + GetOutput());
    return *status;
}

bool ChildProcess::WaitForOutput(std::string_view text) { return WaitForAnyOutput({text}); }

bool ChildProcess::WaitForAnyOutput(const std::vector<std::string_view>& texts) {
    const auto found = [&] {
        const std::string output = GetOutput();
        return std::ranges::any_of(texts, [&](auto text) { return output.find(text) != output.npos; });
    };
    Await([&] { return found() || HasEnded(); });
    return found();
}

void ChildProcess::Signal(int signal) {
    if (!HasEnded()) kill(pid, signal);
}

std::string ChildProcess::GetOutput() const { return ReadFile(folder / "out"); }
std::string ChildProcess::GetErrors() const { return ReadFile(folder / "err"); }

}  // namespace veltrane::test

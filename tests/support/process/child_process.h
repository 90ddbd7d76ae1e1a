#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

namespace veltrane::test {

// Another program, found through PATH and given this process's environment. It does not outlive this object.
// Waits give up after a minute.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();

    // The exit status, or 128 + the signal that ended it. Throws when it does not end.
    int Wait();
    // Until standard output holds the text. False when the program ends without.
    [[nodiscard]] bool WaitForOutput(std::string_view text);
    // The same for any of several texts.
    [[nodiscard]] bool WaitForAnyOutput(const std::vector<std::string_view>& texts);
    void Signal(int signal);
    pid_t GetId() const { return pid; }

    // So far.
    std::string GetOutput() const;
    std::string GetErrors() const;
    bool HasEnded();

private:
    TemporaryFolder folder;
    pid_t pid;
    std::optional<int> status;
};

}  // namespace veltrane::test

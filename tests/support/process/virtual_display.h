#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/process/child_process.h"

namespace veltrane::test {

// An X server of the test's own, without a window manager. This process and those it starts then use it.
class VirtualDisplay {
public:
    // `windowName` is the title of the client's window: its game's product name.
    explicit VirtualDisplay(std::string windowName = "Veltrane");
    // Processes started later, and SDL's video started later, find the display of before.
    ~VirtualDisplay();

    // Runs xdotool on the client's window, once there is one: `Send({"mousemove", "--window", "%1", "5",
    // "9"})`.
    void Send(const std::vector<std::string>& commands) const;

private:
    ChildProcess server;
    std::string windowName;
    std::vector<std::pair<const char*, std::optional<std::string>>> environmentBefore;
};

}  // namespace veltrane::test

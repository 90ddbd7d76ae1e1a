#include "support/process/virtual_display.h"

#include <SDL.h>

#include <cstdlib>

#include "base/error.h"
#include "base/text.h"

namespace veltrane::test {

VirtualDisplay::VirtualDisplay(std::string windowName)
    : server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1280x24", "-nolisten", "tcp", "-noreset"}),
      windowName(std::move(windowName)) {
    if (!server.WaitForOutput("\n")) throw Error("Xvfb does not start: " + server.GetErrors());
    for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        environmentBefore.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("DISPLAY", (":" + std::string(Trim(server.GetOutput()))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // An earlier case of the program may have kept SDL away from any display.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

VirtualDisplay::~VirtualDisplay() {
    for (const auto& [name, value] : environmentBefore)
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

void VirtualDisplay::Send(const std::vector<std::string>& commands) const {
    std::vector<std::string> line{"xdotool",       "search", "--sync",
                                  "--onlyvisible", "--name", "^" + windowName + "$"};
    line.insert(line.end(), commands.begin(), commands.end());
    ChildProcess tool(line);
    if (tool.Wait() != 0) throw Error("xdotool failed: " + tool.GetErrors());
}

}  // namespace veltrane::test

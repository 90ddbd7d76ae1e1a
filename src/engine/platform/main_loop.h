#pragma once

#include <optional>

#include "engine/content/graphics/picture.h"

namespace veltrane::inline Engine {

class Window;

struct MainLoopSettings {
    Window* window = nullptr;  // null: headless, and nothing is drawn but the screenshot
    std::optional<int32_t> frameLimit;
    bool takeScreenshot = false;
};

// Runs frames at the pace that the game asks for, until it quits, the limit is reached or a stop is
// requested. Gives the screenshot of the last frame, and throws when it cannot be drawn. Once in a process.
std::optional<Picture> RunMainLoop(const MainLoopSettings& settings);

// Safe in a signal handler.
void RequestMainLoopStop();

}  // namespace veltrane::inline Engine

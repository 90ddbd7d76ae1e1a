#include "engine/platform/window/sdl_subsystem.h"

#include <SDL.h>

#include <string_view>

namespace veltrane::inline Engine {

SdlSubsystem::SdlSubsystem(uint32_t flag) : flag(flag) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __LINUX__
    // Wayland cannot be there without these, and its library says so on standard error when it is tried.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,KMSDRM", SDL_HINT_DEFAULT);
#endif
    running = SDL_InitSubSystem(flag) == 0;
}

SdlSubsystem::~SdlSubsystem() {
    if (running) SDL_QuitSubSystem(flag);
}

bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen") && driver != std::string_view("dummy");
}

void KeepAwayFromDisplay() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE); }

}  // namespace veltrane::inline Engine

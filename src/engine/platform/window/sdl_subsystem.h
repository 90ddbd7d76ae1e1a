#pragma once

#include <cstdint>

namespace veltrane::inline Engine {

// Keeps one of SDL's subsystems running. Each is started only by what needs it, since some take long.
class SdlSubsystem {
public:
    // One of the SDL_INIT flags.
    explicit SdlSubsystem(uint32_t flag);
    SdlSubsystem(const SdlSubsystem&) = delete;
    ~SdlSubsystem();

    bool IsRunning() const { return running; }

private:
    uint32_t flag;
    bool running;
};

// Whether the running video subsystem has a display that people can see.
bool HasDisplay();
// A video subsystem that is started from now on uses no display, even where there is one.
void KeepAwayFromDisplay();

}  // namespace veltrane::inline Engine

/*
 * Rumbles the first haptic device for a quarter of a second, unless a substitute is set, which
 * then runs instead. The device is opened at the first call that needs it and held until the
 * shutdown stage.
 */
#include "engine/platform/vibration.h"

#include <SDL.h>

#include <optional>

#include "base/never_destroyed.h"
#include "engine/platform/window/sdl_subsystem.h"
#include "engine/scene/frame_loop.h"

namespace veltrane::inline Engine {
namespace {

constexpr Uint32 milliseconds = 250;

struct Motor {
    Motor() {
        if (subsystem.emplace(SDL_INIT_HAPTIC).IsRunning() && SDL_NumHaptics() > 0)
            device = SDL_HapticOpen(0);
        if (device) SDL_HapticRumbleInit(device);
        FrameLoop::Add(Stage::Shutdown, [this] {
            // The device goes before the subsystem it belongs to, and the null left behind turns
            // later calls into nothing.
            if (device) SDL_HapticClose(std::exchange(device, nullptr));
            subsystem.reset();
        });
    }

    std::optional<SdlSubsystem> subsystem;
    SDL_Haptic* device = nullptr;
};

}  // namespace

void Vibration::Play() {
    if (substitute) return substitute();
    if (SDL_Haptic* device = NeverDestroyed<Motor>().device) SDL_HapticRumblePlay(device, 1, milliseconds);
}

}  // namespace veltrane::inline Engine

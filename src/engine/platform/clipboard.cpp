/*
 * Reads and writes the clipboard through SDL, with a copy in this process as the fallback. Each
 * access goes through IsShared, which starts SDL's video subsystem when needed.
 */
#include "engine/platform/clipboard.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>

#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/platform/window/sdl_subsystem.h"
#include "engine/scene/frame_loop.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

struct Connection {
    Connection() {
        // The hook keeps a pointer to this object, so the Connection must still exist when the
        // shutdown stage runs.
        FrameLoop::Add(Stage::Shutdown, [this] { video.reset(); });
    }

    // Started on first use, and again after a shutdown, since a test program shuts down after each case.
    bool IsOpen() {
        if (!video) video.emplace(SDL_INIT_VIDEO);
        return video->IsRunning();
    }

    std::optional<SdlSubsystem> video;
    std::string lastSet;
};

}  // namespace

void Clipboard::Describe(Class<Clipboard>& type) { type.Property<&GetText, &SetText>("text"); }

bool Clipboard::IsShared() { return NeverDestroyed<Connection>().IsOpen() && HasDisplay(); }

std::string Clipboard::GetText() {
    if (!IsShared()) return NeverDestroyed<Connection>().lastSet;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? SanitizeUtf8(text.get()) : "";
}

void Clipboard::SetText(const std::string& text) {
    // Stored first, so the text is kept even if SDL then refuses it.
    NeverDestroyed<Connection>().lastSet = text;
    if (IsShared() && SDL_SetClipboardText(text.c_str()) != 0)
        throw Error(std::string("cannot write to the clipboard: ") + SDL_GetError());
}

void Clipboard::Serve(double seconds) {
    // IsShared must come first: it starts the video subsystem, without which SDL returns a null
    // driver name that the comparison would read.
    if (!IsShared() || SDL_GetCurrentVideoDriver() != std::string_view("x11")) return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        SDL_Event event;
        // SDL answers other programs' requests while it processes events, so a plain sleep would
        // not do here. Events of other kinds are dropped.
        if (SDL_WaitEventTimeout(&event, 20) && event.type == SDL_CLIPBOARDUPDATE) return;
    }
}

}  // namespace veltrane::inline Engine

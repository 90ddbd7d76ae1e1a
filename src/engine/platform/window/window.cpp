/*
 * Owns the one window of the program, visible or offscreen, together with its OpenGL ES context
 * and the backend that draws into it. Creating it starts SDL's video subsystem, then the window,
 * then the context, and registers a shutdown step that takes them down. After that, polling passes
 * system events to the application, the frame loop, the screen and the input, and presenting draws
 * the current draw list and swaps the buffers.
 */
#include "engine/platform/window/window.h"

#include <SDL.h>

#include "base/never_destroyed.h"
#include "engine/platform/gl/gl_backend.h"
#include "engine/platform/gl/gl_timer.h"
#include "engine/platform/window/input_events.h"
#include "engine/platform/window/leak_check.h"
#include "engine/platform/window/sdl_subsystem.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/screen.h"
#include "engine/world/quality_settings.h"

namespace veltrane::inline Engine {
namespace {

// The holder itself is never destroyed; the window in it goes at the shutdown stage, while SDL can
// still be used.
std::unique_ptr<Window>& TheWindow() { return NeverDestroyed<std::unique_ptr<Window>>(); }

// SDL reports failure by a null result. This turns it into an exception carrying SDL's own
// message.
template <class T>
T* Checked(T* result, const std::string& what) {
    if (!result) throw Error("cannot " + what + ": " + SDL_GetError());
    return result;
}

SDL_Window* CreateWindow(const std::string& title, bool offscreen) {
    // Asks for the running video driver, so the video subsystem must have been started before.
    if (!offscreen && !HasDisplay()) throw Error("there is no display to open a window on");
    // These attributes apply to windows and contexts made afterwards, so they have to be set
    // before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return Checked(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    Screen::GetWidth(), Screen::GetHeight(), SDL_WINDOW_OPENGL | flags),
                   "open a window");
}

}  // namespace

// Each member needs those before it.
struct Window::Native {
    Native(const std::string& title, bool offscreen)
        : window(CreateWindow(title, offscreen), SDL_DestroyWindow),
          context(Checked(SDL_GL_CreateContext(window.get()), "start OpenGL ES 3"), SDL_GL_DeleteContext) {}

    // Members go in reverse order, so the timer and the backend are destroyed while the context
    // still exists. If the window or the context cannot be made, what was started before it is
    // taken down again.
    SdlSubsystem video{SDL_INIT_VIDEO};
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context;
    GlBackend backend;
    GlTimer timer;
};

Window& Window::Open(const std::string& title) {
    Window& window = Create(title, false);
    // The drawable size can differ from the size asked for, as on a dense display, so the screen
    // is corrected at once.
    window.UpdateScreen();
    return window;
}

Window& Window::GetOrOpenOffscreen() { return TheWindow() ? *TheWindow() : Create("", true); }

Window& Window::Create(const std::string& title, bool offscreen) {
    if (TheWindow()) throw Error("a window is already open");
    // If the constructor throws, the holder stays empty and no shutdown step is added, so another
    // attempt is possible.
    TheWindow().reset(new Window(title, offscreen));
    FrameLoop::Add(Stage::Shutdown, [] { TheWindow().reset(); });
    return *TheWindow();
}

Window::Window(const std::string& title, bool offscreen) {
    // The driver is chosen when the video subsystem starts, which happens while Native is built,
    // so this has to come before it.
    if (offscreen) KeepAwayFromDisplay();
    // Input lets the mouse and the first finger stand in for each other; SDL must not do so as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Creating the context loads the graphics driver. The call after it can pin only libraries
    // that are loaded by then, so it must stay behind.
    native = std::make_unique<Native>(title, offscreen);
    KeepDriversLoadedForLeakCheck();
}

Window::~Window() = default;

void Window::UpdateScreen() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(native->window.get(), &width, &height);
    // No notch or rounded corner reaches into a window, so all of it is safe.
    Screen::Resize(width, height);
}

void Window::SetPaused(bool value) {
    // Going to the background and being minimized can both report a pause; only an actual change
    // reaches the frame loop.
    if (std::exchange(paused, value) != value) FrameLoop::SetPaused(value);
}

void Window::PollEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreen(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: FrameLoop::SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: FrameLoop::SetFocused(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
                    // A minimized window can come back maximized, so this ends the pause just as
                    // restoring does.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
                }
                break;
            default: {
                int width = 1, height = 1;
                // Mouse events use window units, not drawable pixels. In a window 800 wide with
                // 1600 pixels, a mouse x of 400 is the middle and ends up near pixel 800.
                SDL_GetWindowSize(native->window.get(), &width, &height);
                FeedInputEvent(event, {width, height});
            }
        }
    }
}

void Window::Present() {
    // A negative count is treated as 0, which means no waiting for the display. The interval is
    // passed to SDL only when it differs from the last one.
    const int32_t wanted = std::max(QualitySettings::vSyncCount, 0);
    if (std::exchange(swapInterval, wanted) != wanted) SDL_GL_SetSwapInterval(wanted);

    // Drawn also while paused, for the sake of render textures that are filled only once.
    native->timer.Begin();
    native->backend.Draw(DrawList::Current());
    native->timer.End();
    if (paused) {
        // Without a swap, nothing else here would send the drawing commands on to the driver.
        glFlush();
    } else {
        SDL_GL_SwapWindow(native->window.get());
    }
}

Picture Window::TakeScreenshot() { return native->backend.DrawToPicture(DrawList::Current()); }

int32_t Window::GetRefreshRate() const {
    // Zeroed first, so that a failed query leaves a rate of 0. SDL also gives 0 for an unknown
    // rate, and both cases fall back to the usual one.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(native->window.get()), &mode);
    return mode.refresh_rate > 0 ? mode.refresh_rate : usualRefreshRate;
}

double Window::GetGpuMilliseconds() const { return native->timer.GetMilliseconds(); }

size_t Window::CountGpuResources() const { return native->backend.CountResources(); }

}  // namespace veltrane::inline Engine

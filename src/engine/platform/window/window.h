#pragma once

#include <memory>
#include <string>

#include "engine/content/graphics/picture.h"

namespace veltrane::inline Engine {

// The window that shows each frame's draw list and feeds Input and Screen. There is at most one.
class Window {
public:
    // Hertz, for a display that does not tell.
    static constexpr int32_t usualRefreshRate = 60;

    // A resizable window of the screen's size, open until shutdown. Throws when there is no display or no
    // OpenGL ES 3.
    static Window& Open(const std::string& title);
    // The open window, or else one that needs no display and that nobody sees, opened now.
    static Window& GetOrOpenOffscreen();

    ~Window();

    // Passes on what the user and the system did since the last call. Closing the window quits.
    void PollEvents();
    // Draws the current list and shows it.
    void Present();
    // Draws the current list into a picture.
    Picture TakeScreenshot();

    bool IsPaused() const { return paused; }
    int32_t GetRefreshRate() const;
    double GetGpuMilliseconds() const;
    // The textures, meshes and programs on the graphics card.
    size_t CountGpuResources() const;

private:
    struct Native;

    Window(const std::string& title, bool offscreen);
    static Window& Create(const std::string& title, bool offscreen);
    void UpdateScreen();
    void SetPaused(bool value);

    std::unique_ptr<Native> native;
    int32_t swapInterval = -1;
    bool paused = false;
};

}  // namespace veltrane::inline Engine

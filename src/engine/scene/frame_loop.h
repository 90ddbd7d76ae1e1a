#pragma once

#include "base/callback.h"

namespace veltrane::inline Engine {

// The points of a frame at which the modules above this one do their work, in order.
enum class Stage {
    Input,     // before the fed events are applied
    Pointer,   // after the fixed steps and first-frame callbacks, before the per-frame callbacks
    Layout,    // after the late callbacks
    Meshes,    //
    Render,    // cameras and canvases
    Present,   // after the immediate-mode GUI, before destruction
    Shutdown,  // not of a frame: once, after every scene object is gone
};

class FrameLoop {
public:
    // For the life of the process. Work of one stage runs in the order added; exceptions are logged.
    static void Add(Stage stage, Action work);

    static void RunFrame();

    // What the window reports, passed on to the components.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

    // Tells the components that the application quits, then destroys every scene object.
    static void Shutdown();

private:
    template <class Tell>
    static void TellComponents(Tell tell);
};

}  // namespace veltrane::inline Engine

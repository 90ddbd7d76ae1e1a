/*
 * Runs the game's frames one after another, sleeping between them, until a stop, an exit code or
 * the frame limit ends the loop. RunMainLoop hooks Present into the frame loop, so it is called
 * from inside RunFrame, where the last frame can still be captured. The screenshot or its failure
 * is kept and handed over once the loop has ended.
 */
#include "engine/platform/main_loop.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_timings.h"
#include "engine/platform/window/window.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace veltrane::inline Engine {
namespace {

std::atomic<bool> stopRequested = false;

class MainLoop {
public:
    explicit MainLoop(const MainLoopSettings& settings) : settings(settings), window(settings.window) {}

    std::optional<Picture> Run() {
        // The first frame runs before any check, so even a limit of 0 gives one frame. No sleep
        // follows the last one.
        for (RunFrame(); !IsOver(); RunFrame()) Sleep();
        TakeScreenshot();  // in case the end was not yet known when the last frame was shown
        if (failure) std::rethrow_exception(failure);
        return std::move(screenshot);
    }

    void Present() {
        if (window) window->Present();
        // Now, before the frame's end destroys some of what it shows.
        if (IsOver()) TakeScreenshot();
    }

private:
    bool IsOver() const {
        return stopRequested || Application::GetExitCode() ||
               (settings.frameLimit && frames >= *settings.frameLimit);
    }

    void RunFrame() {
        const double start = Time::GetPreciseRealtime();
        // Counted before the frame runs, so that IsOver is already true in Present during the last
        // one: with a limit of 3, frames is 3 while the third is shown.
        ++frames;
        if (window) window->PollEvents();
        FrameLoop::RunFrame();
        FrameTimings::Record(
            {(Time::GetPreciseRealtime() - start) * 1000, window ? window->GetGpuMilliseconds() : 0});
    }

    void Sleep() {
        const double period = FramePacer::PeriodFor(
            window ? window->GetRefreshRate() : Window::usualRefreshRate, window && window->IsPaused());
        const double seconds = pacer.WaitAfterFrame(Time::GetPreciseRealtime(), period);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    void TakeScreenshot() {
        // The first attempt settles it, so the later call from Run neither replaces a picture nor
        // retries a failure.
        if (!settings.takeScreenshot || screenshot || failure) return;
        try {
            screenshot = Window::GetOrOpenOffscreen().TakeScreenshot();
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }

    const MainLoopSettings settings;
    Window* const window;
    FramePacer pacer;
    int64_t frames = 0;
    std::optional<Picture> screenshot;
    std::exception_ptr failure;  // kept from the frame loop, which would only log it
};

}  // namespace

std::optional<Picture> RunMainLoop(const MainLoopSettings& settings) {
    // Shared with the Present hook, which may outlast this call.
    const auto loop = std::make_shared<MainLoop>(settings);
    FrameLoop::Add(Stage::Present, [loop] { loop->Present(); });
    return loop->Run();
}

void RequestMainLoopStop() { stopRequested = true; }

}  // namespace veltrane::inline Engine

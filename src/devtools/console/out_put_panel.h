#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/interval_checker.h"
#include "core/singleton.h"
#include "devtools/console/console_log.h"
#include "devtools/console/input_password.h"
#include "devtools/console/one_output_panel.h"
#include "engine/canvas/image.h"

namespace veltrane {

// The developer console: a window over the game with the log, the first errors and the profiler's dump,
// hidden behind its gate. Lines are recorded from any thread, with or without a window; all else belongs to
// the main thread.
class OutPutPanel : public Singleton<OutPutPanel> {
public:
    enum PanelType { LOGGER, ERRLOGGER, PROFILER, MAX };

    // Makes the window from the built-in layout "outputPanel", once. Throws when the layout or one of its
    // elements is missing, and then leaves nothing on the screen.
    void PreLoadUIRes();
    // Start and end the capture of the engine's log.
    void Register();
    void UnRegister();
    // As when made: no window, no lines, no capture. For test programs, which run many cases in one
    // process; the window of the case before must be gone.
    void Restart();

    // Into the console alone.
    void log(std::string message) { lines.Record({LogKind::Log, std::move(message)}); }
    void logWarning(std::string message) { lines.Record({LogKind::Warning, std::move(message)}); }
    std::string getLog() const { return lines.GetText(); }

    // Once per frame.
    void Update();
    // Opens the window without the access code.
    void ShowLog();
    bool canProfiler() const { return tabType == PROFILER && frame && frame->IsActiveSelf(); }

private:
    bool IsBound() const { return bool(frame); }
    void Bind(ElementsMapper& elems);
    void BindControls(ElementsMapper& elems);
    void SetCanDrag(bool on);
    void OnTabChange(int32_t index);
    void ShowLines();
    void ShowErrorMarker();

    ConsoleLog lines;
    const Logger::Listener recorder = [this](const LogLine& line) { lines.Record(line); };

    Handle<GameObject> frame;
    Handle<Image> showButtonBack, hideButtonBack;
    std::vector<OneOutputPanel> panels;  // by tab
    std::optional<InputPassword> inputPassword;
    int32_t tabType = LOGGER;
    bool canDrag = false;
    bool errorHappened = false;  // and is marked
    IntervalChecker intervalChecker{0.1f};
};

}  // namespace veltrane

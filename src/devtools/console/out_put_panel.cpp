/*
 * Connects the recorded log, the gate and the widgets of the console window. PreLoadUIRes makes
 * the window and binds it; until then Update does nothing, while lines can already be recorded and
 * appear later. Each frame, Update marks a first error, then either polls the gate while the
 * window is hidden or refreshes the chosen tab. "tabType" selects both the store to read and the
 * panel to fill.
 */
#include "devtools/console/out_put_panel.h"

#include "devtools/console/required_element.h"
#include "devtools/profiler.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/toggle.h"
#include "engine/content/builtin_resources.h"
#include "resources/language/i18n_mgr.h"
#include "ui/toggles/active_toggle_group.h"

namespace veltrane {

using Game::Profiler;

void OutPutPanel::PreLoadUIRes() {
    if (IsBound()) return;
    const GameObject* layout = BuiltinResources::Load<GameObject>("outputPanel");
    if (!layout || !layout->GetComponent<ElementsMapper>()) {
        throw Error(
            "there is no console: the install's builtin.ab has no layout \"outputPanel\" with an "
            "ElementsMapper");
    }

    GameObject& window = GameObject::Instantiate(*layout);
    window.SetName("outputPanel");
    window.KeepAcrossScenes();
    try {
        Bind(*window.GetComponent<ElementsMapper>());
    } catch (const std::exception& fault) {
        // Bind can fail halfway, when some widgets already hold callbacks into this object, so the
        // whole window goes before the error is passed on.
        window.DestroyNow();
        throw Error(std::string("there is no console: ") + fault.what());
    }
}

void OutPutPanel::Bind(ElementsMapper& elems) {
    frame = RequiredElement(elems, "frame");
    showButtonBack = RequiredElement<Image>(elems, "btnShow", "back");
    hideButtonBack = RequiredElement<Image>(elems, "btnHide");
    errorHappened = false;
    panels.clear();
    // The order must be that of PanelType, because "panels" is indexed by "tabType".
    for (const char* name : {"logPanel", "errlogPanel", "profilerPanel"})
        panels.emplace_back(RequiredElement(elems, name), RequiredElement<TextGraphic>(elems, name, "text"));
    // The panels must exist by now, as SetCanDrag runs over them and a tab change may fill one.
    BindControls(elems);
    // Comes last, and its constructor hides the frame, so a new window starts closed.
    inputPassword.emplace(elems);
}

void OutPutPanel::BindControls(ElementsMapper& elems) {
    const auto onClick = [&](const char* name, Action action) {
        RequiredElement<Button>(elems, name).onClick->AddListener(std::move(action));
    };
    onClick("btnShow", [this] { frame->SetActive(true); });
    onClick("btnHide", [this] { frame->SetActive(false); });
    onClick("btnDumpMem", [this] { log(I18N::I18NMgr::Translate("TODO: 暂不支持")); });
    onClick("btnResetProfiler", [] { Profiler::ins().Reset(); });

    RequiredElement<Slider>(elems, "profilerLevel").onValueChanged->AddListener([](float value) {
        Profiler::ins().maxLevel = ToInt(value);
    });

    auto& tabs = RequiredElement<ActiveToggleGroup>(elems, "tabs");
    tabs.onValueChanged = [this](int32_t index) { OnTabChange(index); };
    tabs.SetSelected(tabType);

    auto& dragToggle = RequiredElement<Toggle>(elems, "canDrag");
    dragToggle.onValueChanged->AddListener([this](bool on) { SetCanDrag(on); });
    dragToggle.SetIsOn(canDrag);
    // Applied directly as well, so that the panels follow "canDrag" whether or not SetIsOn reports
    // a change.
    SetCanDrag(canDrag);
}

void OutPutPanel::Register() {
    // Keeps a second call from recording each line twice.
    UnRegister();
    Logger::AddAnyThreadListener(recorder);
}

void OutPutPanel::UnRegister() { Logger::RemoveListener(recorder); }

void OutPutPanel::Restart() {
    // Capture ends before the lines are cleared, or a line logged in between would survive the
    // reset.
    UnRegister();
    lines.Clear();
    frame = {};
    showButtonBack = hideButtonBack = {};
    panels.clear();
    inputPassword.reset();
    tabType = LOGGER;
    canDrag = errorHappened = false;
    intervalChecker = IntervalChecker(0.1f);
}

void OutPutPanel::Update() {
    if (!IsBound()) return;
    // Asked even while the window is hidden, so that the show button can turn red; "errorHappened"
    // makes it happen once per window.
    if (!errorHappened && lines.HasErrors()) ShowErrorMarker();
    if (!frame->IsActiveSelf()) {
        // Stands before the interval check because the gestures compare one frame with the next;
        // at one look every 0.1 s, short taps would be lost.
        inputPassword->CheckShow();
        return;
    }
    if (!intervalChecker.check()) return;
    if (tabType != PROFILER) return ShowLines();
    // Without a dump the old text stays. The profiler's tab uses its first label alone and keeps
    // its scroll position.
    if (auto dump = Profiler::ins().Dump()) panels[PROFILER].SetContent(0, std::move(*dump), false);
}

void OutPutPanel::ShowLog() {
    if (IsBound()) inputPassword->ShowLog();
}

void OutPutPanel::SetCanDrag(bool on) {
    canDrag = on;
    for (const OneOutputPanel& panel : panels) panel.SetCanDrag(on);
}

void OutPutPanel::OnTabChange(int32_t index) {
    tabType = index;
    // The dirty flag is shared by both log tabs, so the tab left behind may have used it up;
    // without this the new one would keep old text until the next line arrives.
    lines.MarkChanged();
    ShowLines();
}

// Works on a copy, so that whatever the widgets log meanwhile finds the lock free.
void OutPutPanel::ShowLines() {
    if (tabType != LOGGER && tabType != ERRLOGGER) return;
    auto pieces = lines.TakeChanged(tabType == LOGGER ? ConsoleLog::Part::Lines : ConsoleLog::Part::Errors);
    if (!pieces) return;
    // Going up from 0 keeps each index at most one past the last label, as SetContent requires.
    // While dragging is on, the view stays where the user left it.
    for (size_t index = 0; index < pieces->size(); ++index)
        panels[tabType].SetContent(index, std::move((*pieces)[index]), !canDrag);
}

void OutPutPanel::ShowErrorMarker() {
    constexpr Color red{1, 0, 0, 1};
    errorHappened = true;
    RectTransform::Require(*showButtonBack).SetSize({55, 30});
    showButtonBack->SetColor(red);
    hideButtonBack->SetColor(red);
}

}  // namespace veltrane

/*
 * Guards the console window with a gesture followed by a code. CheckShow polls the gestures and
 * brings up the panel, and the button or a submit of the field leads to CheckCode, which calls
 * ShowLog on a match. From then on "pswok" makes CheckShow return true without asking the
 * gestures.
 */
#include "devtools/console/input_password.h"

#include "devtools/console/required_element.h"
#include "engine/canvas/widgets/button.h"
#include "engine/scene/time.h"
#include "ui/listeners/ui_click_listener.h"

namespace veltrane {
namespace {

// For so long the panel ignores clicks beside it, which may be left over from the gesture.
constexpr float graceSeconds = 2;

}  // namespace

InputPassword::InputPassword(ElementsMapper& elems)
    : pswpanel(RequiredElement(elems, "pswpanel")),
      frame(RequiredElement(elems, "frame")),
      btnShow(RequiredElement(elems, "btnShow")),
      psw(RequiredElement<InputFieldBase>(elems, "psw")),
      touchPassword(PlayerSettings::Current().console.touchSequence),
      clickPassword(PlayerSettings::Current().console.cornerOrder),
      showpswtime(Time::GetRealtime()) {
    RequiredElement<Button>(elems, "btnConfirm").onClick->AddListener([this] { CheckCode(); });
    psw->onSubmit->AddListener([this](const std::string&) { CheckCode(); });
    UIClickListener::Get(pswpanel.Get())->onClick = [this] { OnBackgroundClick(); };
    // The show button is hidden too, so the window cannot be opened by it before ShowLog.
    for (const auto& part : {pswpanel, frame, btnShow}) part->SetActive(false);
}

bool InputPassword::CheckShow() {
    if (pswok) return true;
    if (!touchPassword.CheckShow() && !clickPassword.CheckShow()) return false;
    pswpanel->SetActive(true);
    psw->ActivateInputField();
    showpswtime = Time::GetRealtime();
    return true;
}

void InputPassword::ShowLog() {
    btnShow->SetActive(true);
    pswpanel->SetActive(false);
    frame->SetActive(true);
    pswok = true;
}

void InputPassword::CheckCode() {
    if (PlayerSettings::Current().console.AcceptsCode(psw->GetText())) ShowLog();
    // A wrong code closes the panel as well, so the next try needs the gesture again.
    pswpanel->SetActive(false);
    psw->SetText("");
}

void InputPassword::OnBackgroundClick() const {
    // A click 1.5 s after the panel came up is ignored; one after 2.5 s closes it.
    if (Time::GetRealtime() - showpswtime > graceSeconds) pswpanel->SetActive(false);
}

}  // namespace veltrane

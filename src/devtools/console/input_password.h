#pragma once

#include "devtools/console/gestures.h"
#include "engine/canvas/widgets/input_field.h"
#include "ui/elements/elements_mapper.h"

namespace veltrane {

// The console's gate. Either gesture brings up a panel that asks for the access code; the right code opens
// the console and unlocks the gate for good. The gestures and the code's digest are settings of the install.
// The layout's widgets call back into this, so it must last as long as they do.
class InputPassword {
public:
    // Hides all of the layout. Throws when an element is missing.
    explicit InputPassword(ElementsMapper& elems);
    InputPassword(const InputPassword&) = delete;

    // Once per frame. True when the gate is unlocked or has just brought up its panel.
    bool CheckShow();
    // Opens the console without the code.
    void ShowLog();

private:
    void CheckCode();
    void OnBackgroundClick() const;

    Handle<GameObject> pswpanel, frame, btnShow;
    Handle<InputFieldBase> psw;
    TouchPassword touchPassword;
    ClickPassword clickPassword;
    bool pswok = false;
    float showpswtime;
};

}  // namespace veltrane

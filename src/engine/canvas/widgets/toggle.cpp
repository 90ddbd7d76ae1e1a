/*
 * Flips a stored flag on a left click or a submit and shows it through the alpha of the mark. Both
 * inputs go through SetIsOn, which stores and shows the new state before it tells the listeners.
 */
#include "engine/canvas/widgets/toggle.h"

#include "engine/canvas/graphic.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void Toggle::Describe(Class<Toggle>& type) {
    type.Base<Selectable>();
    type.Property<&Toggle::IsOn, &Toggle::SetIsOn>("isOn", Authored | Scripted);
    type.Property<&Toggle::GetGraphic, &Toggle::SetGraphic>("graphic", Authored | Scripted);
    type.Field<&Toggle::onValueChanged>("onValueChanged");
    type.Method<&Toggle::SetIsOnWithoutNotify>("SetIsOnWithoutNotify", {"value"});
}

void Toggle::SetIsOn(bool value) {
    // Listeners hear of changes only, so one that sets the same value again does not start an
    // endless round.
    if (isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged->Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowMark();
}

Graphic* Toggle::GetGraphic() const { return graphic.Get(); }

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    ShowMark();
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) SetIsOn(!isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    // A submit has no mouse button to check, so Accepts does not apply here.
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowMark() const {
    if (graphic) graphic->GetCanvasRenderer().SetAlpha(isOn ? 1 : 0);
}

}  // namespace veltrane::inline Engine

/*
 * Turns pointer events into hovered and pressed flags and shows them as a tint on the widget's
 * target graphic. Setters and pointer handlers change a field and then call ShowState, which picks
 * one colour and passes it to Tint. Disabling the widget clears both flags, sets the tint to white
 * and gives up the selection.
 */
#include "engine/canvas/widgets/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphic.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void ColorBlock::Describe(Class<ColorBlock>& type) {
    type.Field<&ColorBlock::normalColor>("normalColor", Authored | Scripted);
    type.Field<&ColorBlock::highlightedColor>("highlightedColor", Authored | Scripted);
    type.Field<&ColorBlock::pressedColor>("pressedColor", Authored | Scripted);
    type.Field<&ColorBlock::disabledColor>("disabledColor", Authored | Scripted);
}

void Selectable::Describe(Class<Selectable>& type) {
    using T = Selectable;
    type.Base<Component>();
    type.Property<&T::GetInteractable, &T::SetInteractable>("interactable", Authored | Scripted);
    type.Property<&T::GetTargetGraphic, &T::SetTargetGraphic>("targetGraphic", Authored | Scripted);
    type.Property<&T::GetColors, &T::SetColors>("colors", Authored | Scripted);
    type.Method<&T::IsInteractable>("IsInteractable");
    type.Method<&T::Select>("Select");
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ShowState();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::GetEffectOn(&GetGameObject()).interactable;
}

Graphic* Selectable::GetTargetGraphic() const {
    // The fallback is looked up on every call, so a graphic put on the object later is found
    // without being set.
    return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // White multiplies to no change. It must be applied before the assignment, while Tint still
    // reaches the old graphic, or that one would keep the last tint.
    Tint(Color::White());
    targetGraphic = graphic;
    ShowState();
}

void Selectable::SetColors(ColorBlock value) {
    colors = value;
    ShowState();
}

void Selectable::Select() { EventSystem::SetSelected(&GetGameObject()); }

void Selectable::OnAttached() { RectTransform::Require(*this); }

void Selectable::OnDisable() {
    hovered = pressed = false;
    Tint(Color::White());
    // The selection may belong to another object, which must keep it.
    if (EventSystem::GetSelected() == &GetGameObject()) EventSystem::SetSelected(nullptr);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // A pointer that enters while the widget is locked does not count as hovering, even after an
    // unlock, until it enters again.
    hovered = IsInteractable();
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (Accepts(event)) pressed = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    // Unlike the press, the release does not ask IsInteractable, so a widget locked while held
    // down still drops its pressed state.
    if (event.button == MouseButton::Left) pressed = false;
    ShowState();
}

void Selectable::ShowState() const {
    // Setters may run on a disabled widget, and the white tint left by OnDisable has to stay. Past
    // this check pressing wins over hovering.
    if (!IsActiveAndEnabled()) return;
    if (!interactable) return Tint(colors.disabledColor);
    Tint(pressed ? colors.pressedColor : hovered ? colors.highlightedColor : colors.normalColor);
}

void Selectable::Tint(Color color) const {
    if (Graphic* graphic = GetTargetGraphic()) graphic->GetCanvasRenderer().SetTint(color);
}

}  // namespace veltrane::inline Engine

#include "engine/canvas/widgets/button.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Button::Describe(Class<Button>& type) {
    type.Base<Selectable>();
    type.Field<&Button::onClick>("onClick");
}

void Button::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) onClick->Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (IsInteractable()) onClick->Invoke();
}

}  // namespace veltrane::inline Engine

/*
 * Registers the pointer listeners for reflection and implements the passing of presses and
 * releases to a parent. The listeners with a single callback share one Describe template, while
 * the drag listener lists its own members.
 */
#include "ui/listeners/pointer_listeners.h"

#include "engine/canvas/events/dispatch.h"
#include "reflect/class.h"

namespace veltrane {

template <class Self>
void SingleEventListener<Self>::Describe(Class<Self>& type) {
    type.template Base<Component>();
    type.template Method<&Self::Get>("Get", {"target"});
    type.template Field<&Self::onClick>("onClick");
}

// The body of the template is only visible in this file, so each listener built on it must be
// instantiated here. Without its line, a new one would fail to link.
template class SingleEventListener<UIPointerDownListener>;
template class SingleEventListener<UIPointerUpListener>;
template class SingleEventListener<UIPointerEnterListener>;
template class SingleEventListener<UIPointerExitListener>;

void UIDragListener::Describe(Class<UIDragListener>& type) {
    using T = UIDragListener;
    type.Base<Component>();
    type.Method<&T::Get>("Get", {"target"});
    type.Method<&T::OnBeginDrag>("OnBeginDrag", {"eventData"});
    type.Method<&T::OnEndDrag>("OnEndDrag", {"eventData"});
    type.Field<&T::onDrag>("onDrag");
    type.Field<&T::onBeginDrag>("onBeginDrag");
    type.Field<&T::onEndDrag>("onEndDrag");
}

void UIEventPass::Describe(Class<UIEventPass>& type) { type.Base<Component>(); }

void UIEventPass::OnPointerDown(PointerEventData& event) {
    // The event goes to the parent, as sending it to this object would reach this handler again.
    SendEvent(GetGameObject().GetParent(), &PointerDownHandler::OnPointerDown, event);
}

void UIEventPass::OnPointerUp(PointerEventData& event) {
    SendEvent(GetGameObject().GetParent(), &PointerUpHandler::OnPointerUp, event);
}

}  // namespace veltrane

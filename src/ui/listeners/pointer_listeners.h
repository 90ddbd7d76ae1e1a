/*
 * Turns pointer events into callbacks without arguments. The listeners implement the handler
 * interfaces of their events and pass each event to UIEventListener::Deliver, which stores it
 * before the callback runs. UIEventPass has no callback and sends its events on to another object
 * instead.
 */
#pragma once

#include "ui/listeners/ui_event_listener.h"

// The listeners that pass events on as they come.
namespace veltrane {

// Self is the derived listener. That lets the inherited Get add a component of the right type, and
// lets Describe register that type rather than this base. A new listener also needs an
// instantiation next to the body of Describe.
template <class Self>
class SingleEventListener : public PointerListener<Self> {
public:
    static void Describe(Class<Self>& type);

    // Has this name whichever event it stands for.
    Action onClick;
};

class UIPointerDownListener final : public SingleEventListener<UIPointerDownListener>,
                                    public PointerDownHandler {
    // Private in this class, but still callable through PointerDownHandler, which is how the event
    // reaches it.
    void OnPointerDown(PointerEventData& event) override { UIEventListener::Deliver(event, onClick); }
};

class UIPointerUpListener final : public SingleEventListener<UIPointerUpListener>, public PointerUpHandler {
    void OnPointerUp(PointerEventData& event) override { UIEventListener::Deliver(event, onClick); }
};

class UIPointerEnterListener final : public SingleEventListener<UIPointerEnterListener>,
                                     public PointerEnterHandler {
    void OnPointerEnter(PointerEventData& event) override { UIEventListener::Deliver(event, onClick); }
};

class UIPointerExitListener final : public SingleEventListener<UIPointerExitListener>,
                                    public PointerExitHandler {
    void OnPointerExit(PointerEventData& event) override { UIEventListener::Deliver(event, onClick); }
};

// The phases of a drag have separate callbacks, and a script may set just those that it needs,
// since Deliver accepts one that is not set.
class UIDragListener final : public PointerListener<UIDragListener>,
                             public BeginDragHandler,
                             public DragHandler,
                             public EndDragHandler {
public:
    static void Describe(Class<UIDragListener>& type);

    void OnBeginDrag(PointerEventData& event) override { UIEventListener::Deliver(event, onBeginDrag); }
    void OnDrag(PointerEventData& event) override { UIEventListener::Deliver(event, onDrag); }
    void OnEndDrag(PointerEventData& event) override { UIEventListener::Deliver(event, onEndDrag); }

    Action onDrag;
    Action onBeginDrag;
    Action onEndDrag;
};

// Hands presses and releases to the handlers of the direct parent too.
class UIEventPass final : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Class<UIEventPass>& type);

private:
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
};

}  // namespace veltrane

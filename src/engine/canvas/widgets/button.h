#pragma once

#include "engine/canvas/widgets/selectable.h"
#include "engine/scene/listener_list.h"

namespace veltrane::inline Engine {

class Button final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    struct ClickEvent : ListenerList<ClickEvent> {};

    static void Describe(Class<Button>& type);

    const Ref<ClickEvent> onClick = Make<ClickEvent>();

private:
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData&) override;
};

}  // namespace veltrane::inline Engine

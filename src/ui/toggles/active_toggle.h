#pragma once

#include "engine/canvas/events/pointer_handlers.h"
#include "engine/scene/listener_list.h"

namespace veltrane {

class ActiveToggleGroup;

// A switch that shows one of two objects for its state. In a group it is a tab or a radio button.
class ActiveToggle final : public Component, public PointerClickHandler, public SubmitHandler {
public:
    struct ToggleEvent : ListenerList<ToggleEvent, bool> {
        static constexpr const char* passes[] = {"isOn"};
        static void Describe(Class<ToggleEvent>& type);
    };

    static void Describe(Class<ActiveToggle>& type);

    bool IsOn() const { return m_IsOn; }
    // The group may refuse to let its last toggle go off; the event then reports true.
    void Set(bool value, bool sendCallback = true);
    void SetOn() { Set(true); }

    ActiveToggleGroup* GetGroup() const;
    // A toggle that is on switches the others of its new group off.
    void SetGroup(ActiveToggleGroup* group);

    // Stage 0, which comes before layout, reports the present state; the others do nothing.
    void Rebuild(int32_t stage);

    void OnPointerClick(PointerEventData&) override { InternalToggle(); }
    void OnSubmit(BaseEventData&) override { InternalToggle(); }

    bool interactable = true;
    Handle<GameObject> normalState;
    Handle<GameObject> selectedState;
    Ref<ToggleEvent> onValueChanged = Make<ToggleEvent>();  // may be replaced, but is never empty

private:
    void OnCreate() override { SetToggleGroup(GetGroup(), false); }
    void OnEnable() override { PlayEffect(); }
    void OnFirstFrame() override { PlayEffect(); }

    void SetToggleGroup(ActiveToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect();
    void InternalToggle();

    Handle<ActiveToggleGroup> m_Group;
    bool m_IsOn = false;
};

}  // namespace veltrane

/*
 * Declares a widget with two states, switched by a click, a submit or code, on top of the locking
 * and tinting of Selectable.
 */
#pragma once

#include "engine/canvas/widgets/selectable.h"
#include "engine/scene/listener_list.h"

namespace veltrane::inline Engine {

// A check box.
class Toggle final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    struct ChangeEvent : ListenerList<ChangeEvent, bool> {
        static constexpr const char* passes[] = {"isOn"};
    };

    static void Describe(Class<Toggle>& type);

    bool IsOn() const { return isOn; }
    // Tells the listeners when the state changes; SetIsOnWithoutNotify updates the mark as well
    // but tells no one.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    // The check mark, which shows only while the toggle is on.
    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* value);

    // The reference is const, so the list itself stays the same for the toggle's whole life.
    const Ref<ChangeEvent> onValueChanged = Make<ChangeEvent>();

private:
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData&) override;
    void ShowMark() const;

    Handle<Graphic> graphic;
    bool isOn = false;
};

}  // namespace veltrane::inline Engine

/*
 * Holds an on/off state, shows it through two objects and reports it to listeners. Every change
 * goes through Set, which lets the group overrule it, then updates the objects and calls the
 * listeners last, so they see the final state. SetToggleGroup keeps the registration with the
 * group in step with m_Group and with whether the toggle is active.
 */
#include "ui/toggles/active_toggle.h"

#include "reflect/class.h"
#include "ui/toggles/active_toggle_group.h"

namespace veltrane {
namespace {

// A pointer to Set would lose its default argument, so the property's one-argument setter needs
// this wrapper.
void SetAndReport(ActiveToggle& self, bool value) { self.Set(value); }
void DoNothing(ActiveToggle&) {}

ActiveToggle::ToggleEvent& GetEvent(ActiveToggle& self) { return *self.onValueChanged; }
void SetEvent(ActiveToggle& self, ActiveToggle::ToggleEvent& event) { self.onValueChanged = event; }

}  // namespace

void ActiveToggle::ToggleEvent::Describe(Class<ToggleEvent>& type) {
    ListenerList::Describe(type);
    type.Constructor<>();
}

void ActiveToggle::Describe(Class<ActiveToggle>& type) {
    using T = ActiveToggle;
    type.Base<Component>();
    type.Field<&T::interactable>("interactable", Authored | Scripted);
    type.Field<&T::normalState>("normalState", Authored | Scripted);
    type.Field<&T::selectedState>("selectedState", Authored | Scripted);
    type.Field<&T::m_Group>("m_Group", Authored);
    type.Field<&T::m_IsOn>("m_IsOn", Authored);
    type.Property<&GetEvent, &SetEvent>("onValueChanged");
    type.Property<&T::GetGroup, &T::SetGroup>("group");
    type.Property<&T::IsOn, &SetAndReport>("isOn");
    type.Method<&T::Rebuild>("Rebuild", {"stage"});
    type.Extension<&DoNothing>("LayoutComplete");
    type.Extension<&DoNothing>("GraphicUpdateComplete");
    type.Method<&T::SetOn>("SetOn");
    type.Method<&T::OnPointerClick>("OnPointerClick", {"eventData"});
    type.Method<&T::OnSubmit>("OnSubmit", {"eventData"});
}

void ActiveToggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    m_IsOn = value;
    // In a group without allowSwitchOff, switching off the last toggle that is on turns it on
    // again, and the listeners are then called with true. m_IsOn has to be written first, so that
    // the group is asked about the new state. An inactive toggle skips all this and takes the
    // value as it is.
    if (m_Group && IsActiveAndEnabled() &&
        (m_IsOn || !(m_Group->AnyTogglesOn() || m_Group->allowSwitchOff))) {
        m_IsOn = true;
        m_Group->NotifyToggleOn(this);
    }
    PlayEffect();
    if (sendCallback) onValueChanged->Invoke(m_IsOn);
}

ActiveToggleGroup* ActiveToggle::GetGroup() const { return m_Group.Get(); }

void ActiveToggle::SetGroup(ActiveToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect();
}

void ActiveToggle::Rebuild(int32_t stage) {
    // Stages other than 0 do nothing.
    if (stage == 0) onValueChanged->Invoke(m_IsOn);
}

void ActiveToggle::SetToggleGroup(ActiveToggleGroup* newGroup, bool setMemberValue) {
    ActiveToggleGroup* oldGroup = GetGroup();
    if (oldGroup) oldGroup->UnregisterToggle(this);
    // Without setMemberValue, m_Group stays, and an active toggle registers with it again below.
    if (setMemberValue) m_Group = newGroup;
    // An inactive toggle remembers its group but is not registered there.
    if (!IsActiveAndEnabled()) return;
    if (m_Group) m_Group->RegisterToggle(this);
    // A toggle that is already on has to announce itself on joining, as Set returns early for an
    // unchanged value.
    if (newGroup && newGroup != oldGroup && m_IsOn) newGroup->NotifyToggleOn(this);
}

void ActiveToggle::PlayEffect() {
    // Either object may be absent; if both are there, exactly one is switched on.
    if (normalState) normalState->SetActive(!m_IsOn);
    if (selectedState) selectedState->SetActive(m_IsOn);
}

void ActiveToggle::InternalToggle() {
    // Only this path respects `interactable`; a script that sets isOn gets past it.
    if (IsActiveAndEnabled() && interactable) Set(!m_IsOn);
}

}  // namespace veltrane

/*
 * Keeps a list of toggles, switches the rest off when one comes on, and reports the index of the
 * new one. Searches by state go through FindIndex, which passes over the places of destroyed
 * toggles; access by index goes through GetToggle, which gives null for such a place. lastToggle
 * holds the toggle that counts as reported, so a repeated notification of it stays quiet until
 * SetAllTogglesOff clears it.
 */
#include "ui/toggles/active_toggle_group.h"

#include <fmt/format.h>

#include "base/scoped_value.h"
#include "reflect/class.h"

namespace veltrane {

void ActiveToggleGroup::Describe(Class<ActiveToggleGroup>& type) {
    using T = ActiveToggleGroup;
    type.Base<Component>();
    type.Field<&T::allowSwitchOff>("m_AllowSwitchOff", Authored);
    type.Field<&T::allowSwitchOff>("allowSwitchOff");
    type.Field<&T::onValueChanged>("onValueChanged", {"index"});
    type.Property<&T::IsInteractChange>("isInteractChange");
    type.Property<&T::GetSelected, &T::SetSelected>("Selected");
    type.Method<&T::NotifyToggleOn>("NotifyToggleOn", {"toggle"});
    type.Method<&T::UnregisterToggle>("UnregisterToggle", {"toggle"});
    type.Method<&T::RegisterToggle>("RegisterToggle", {"toggle"});
    type.Method<&T::AnyTogglesOn>("AnyTogglesOn");
    type.Method<&T::ActiveToggles>("ActiveToggles");
    type.Method<&T::SetAllTogglesOff>("SetAllTogglesOff");
    type.Method<&T::GetToggle>("GetToggle", {"index"});
    type.Method<&T::GetFirstVisibleIndex>("GetFirstVisibleIndex");
    type.Method<&T::SetToggleVisible>("SetToggleVisible", {"index", "visible"});
    type.Method<&T::SetToggleChildVisible>("SetToggleChildVisible", {"index", "name", "visible"});
}

template <class Match>
int32_t ActiveToggleGroup::FindIndex(Match match) const {
    for (int32_t index = 0; isValidIndex(index); ++index) {
        if (toggles[index] && match(*toggles[index])) return index;
    }
    return -1;
}

void ActiveToggleGroup::RegisterToggle(ActiveToggle* toggle) {
    // Null and a toggle already listed are ignored. A new one goes to the end, so the indices of
    // the others hold.
    if (toggle && std::count(toggles.begin(), toggles.end(), toggle) == 0) toggles.emplace_back(toggle);
}

// The toggles behind the removed one move down: with A, B and C, removing A gives B the index 0.
void ActiveToggleGroup::UnregisterToggle(ActiveToggle* toggle) { std::erase(toggles, toggle); }

void ActiveToggleGroup::NotifyToggleOn(ActiveToggle* toggle) {
    const int32_t index = FindIndex([=](const ActiveToggle& listed) { return &listed == toggle; });
    if (index < 0) {
        throw Error(fmt::format("Toggle {} is not part of ToggleGroup {}", toggle ? toggle->ToString() : "",
                                ToString()));
    }
    // Read before anything is switched off, since the handlers run below may turn this toggle off.
    // If it was off already, its being off afterwards is no refusal.
    const bool wasOn = toggle->IsOn();
    SwitchOffAllBut(toggle);
    if (lastToggle != toggle) onValueChanged(index);
    // A handler that refuses the toggle by selecting another must hear of the next attempt too.
    const bool overruled = wasOn && !toggle->IsOn();
    if (!overruled) lastToggle = toggle;
}

void ActiveToggleGroup::SetAllTogglesOff() {
    // The group may refuse to let its last toggle go off, so switching off is allowed for the
    // length of this call.
    const ScopedValue allowed(allowSwitchOff, true);
    SwitchOffAllBut(nullptr);
    // Without this, selecting the same toggle again would not be reported.
    lastToggle = nullptr;
}

std::vector<Handle<ActiveToggle>> ActiveToggleGroup::ActiveToggles() const {
    std::vector<Handle<ActiveToggle>> active = toggles;
    std::erase_if(active, [](const auto& toggle) { return !toggle || !toggle->IsOn(); });
    return active;
}

int32_t ActiveToggleGroup::GetSelected() const {
    return FindIndex([](const ActiveToggle& toggle) { return toggle.IsOn(); });
}

void ActiveToggleGroup::SetSelected(int32_t index) {
    const ScopedValue byCode(isInteractChange, false);
    // An index out of range and the place of a destroyed toggle both give null, and so switch all
    // off.
    if (ActiveToggle* toggle = GetToggle(index)) {
        toggle->SetOn();
    } else {
        SetAllTogglesOff();
    }
}

ActiveToggle* ActiveToggleGroup::GetToggle(int32_t index) const {
    return isValidIndex(index) ? toggles[index].Get() : nullptr;
}

int32_t ActiveToggleGroup::GetFirstVisibleIndex() const {
    return FindIndex([](const ActiveToggle& toggle) { return toggle.GetGameObject().IsActiveSelf(); });
}

void ActiveToggleGroup::SetToggleVisible(int32_t index, bool visible) {
    if (const ActiveToggle* toggle = GetToggle(index)) toggle->GetGameObject().SetActive(visible);
}

void ActiveToggleGroup::SetToggleChildVisible(int32_t index, std::string_view name, bool visible) {
    const ActiveToggle* toggle = GetToggle(index);
    if (GameObject* child = toggle ? toggle->GetGameObject().FindChild(name) : nullptr)
        child->SetActive(visible);
}

void ActiveToggleGroup::OnFirstFrame() {
    // A toggle that is on from the start counts as reported. With none on, the index -1 gives null
    // and lastToggle stays as it is.
    if (ActiveToggle* selected = GetToggle(GetSelected())) lastToggle = selected;
}

void ActiveToggleGroup::SwitchOffAllBut(const ActiveToggle* kept) {
    // Goes through a copy, since Set can run handlers that change the list. With null for `kept`,
    // every living toggle is switched off.
    for (const auto& toggle : std::vector(toggles)) {
        if (toggle && toggle != kept) toggle->Set(false);
    }
}

}  // namespace veltrane

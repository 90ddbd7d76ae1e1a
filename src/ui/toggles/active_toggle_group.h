#pragma once

#include <string_view>
#include <vector>

#include "ui/toggles/active_toggle.h"

namespace veltrane {

// Keeps at most one of its toggles on. A toggle's index is its place in the order of registration, and
// stays the same when another is hidden or destroyed.
class ActiveToggleGroup final : public Component {
public:
    static void Describe(Class<ActiveToggleGroup>& type);

    void RegisterToggle(ActiveToggle* toggle);
    // Null frees the places of destroyed toggles.
    void UnregisterToggle(ActiveToggle* toggle);

    // Switches the others off and reports this one. Throws unless it is registered.
    void NotifyToggleOn(ActiveToggle* toggle);
    void SetAllTogglesOff();
    bool AnyTogglesOn() const { return GetSelected() >= 0; }
    std::vector<Handle<ActiveToggle>> ActiveToggles() const;

    // -1 when no toggle is on. An invalid index switches all off.
    int32_t GetSelected() const;
    void SetSelected(int32_t index);
    // False inside the handlers that SetSelected causes.
    bool IsInteractChange() const { return isInteractChange; }

    bool isValidIndex(int32_t index) const { return index >= 0 && index < std::ssize(toggles); }
    ActiveToggle* GetToggle(int32_t index) const;
    int32_t GetFirstVisibleIndex() const;
    void SetToggleVisible(int32_t index, bool visible);
    // `name` may be a path below the toggle.
    void SetToggleChildVisible(int32_t index, std::string_view name, bool visible);

    // Gets the index of the toggle switched on, unless that is the one it got last.
    Callback<void(int32_t)> onValueChanged;
    bool allowSwitchOff = false;

private:
    void OnFirstFrame() override;

    // Of the first living toggle that matches, or -1.
    template <class Match>
    int32_t FindIndex(Match match) const;
    void SwitchOffAllBut(const ActiveToggle* kept);

    std::vector<Handle<ActiveToggle>> toggles;
    Handle<ActiveToggle> lastToggle;
    bool isInteractChange = true;
};

}  // namespace veltrane

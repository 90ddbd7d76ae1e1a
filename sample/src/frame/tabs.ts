import type { View } from "./view.js";

/**
 * Puts a tab bar at the top of a screen, whose layout lists ui/Tabs.prefab as "tabs" and its own top object as
 * "screen". Each name is a tab's label and the element that the tab shows.
 */
export function addTabs(view: View, pages: string[], onShow?: (page: string) => void): void {
    const bar = view.copy("tabs", "screen");
    for (const page of pages) bar.copy("tab", "bar").setText("label", page);

    const group = bar.get(Native.ActiveToggleGroup, "bar");
    group.onValueChanged = (chosen) => {
        pages.forEach((page, index) => view.object(page).SetActive(index === chosen));
        onShow?.(pages[chosen]);
    };
    group.Selected = 0;
}

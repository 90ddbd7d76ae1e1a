import { addTabs } from "../frame/tabs.js";
import { showTreasure, treasures } from "../frame/treasures.js";
import type { View } from "../frame/view.js";

const { Image, RectTransform } = Native.Engine;

export const title = "Lists";
export const summary = "Tabs, paging and snapping";

const planets = [
    ["Maris", "One endless ocean"],
    ["Ember", "Dunes that glow at night"],
    ["Rosa", "Clouds of coral dust"],
    ["Verda", "Forests from pole to pole"],
    ["Nivis", "Ice, rings and silence"],
];

export function open(view: View): void {
    addTabs(view, ["Paging", "Snapping"]);

    const names = Object.keys(treasures);
    // As many rows as the layout has slices.
    for (let index = 0; index < 21; ++index) {
        const row = view.copy("treasure", "rows");
        showTreasure(row, names[index % names.length]);
        row.setText("number", "{0}", index + 1);
    }

    planets.forEach(([name, about], index) => {
        const page = view.copy("page", "pages");
        page.get(Image, "picture").sprite = view.get(Native.UGUIAltas, "pages").Get(name);
        page.setText("title", name);
        page.setText("summary", about);
        // The view scales its items only once they move.
        if (index === 0) page.root.transform.localScale = { x: 1.12, y: 1.12, z: 1 };
    });
    view.get(Native.PageScrollRect, "Paging").onValueChanged.AddListener(({ x }) => {
        view.get(RectTransform, "thumb").pivot = { x: Math.min(Math.max(x, 0), 1), y: 0.5 };
    });
}

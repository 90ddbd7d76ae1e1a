import type { View } from "./view.js";

/** What the chat links to and the lists are filled with. Each has its picture in ui/Treasure.prefab. */
export const treasures: Record<string, { title: string; summary: string }> = {
    gem: { title: "Tide gem", summary: "Hums when a storm is near" },
    potion: { title: "Night potion", summary: "See in the dark for an hour" },
    key: { title: "Harbour key", summary: "Opens one door, once" },
    shield: { title: "Keeper's shield", summary: "Turns every third blow" },
    heart: { title: "Spare heart", summary: "One more try" },
    coin: { title: "Old coin", summary: "Still good in the north" },
    star: { title: "Fallen star", summary: "Warm to the touch" },
};

/** Fills in a copy of ui/Treasure.prefab. */
export function showTreasure(row: View, name: string): void {
    row.get(Native.Engine.Image, "icon").sprite = row.get(Native.UGUIAltas, "icon").Get(name);
    row.setText("title", treasures[name].title);
    row.setText("summary", treasures[name].summary);
}

import { addTabs } from "../frame/tabs.js";
import { showTreasure, treasures } from "../frame/treasures.js";
import { View } from "../frame/view.js";

const { Camera, GameObject, RawImage, RectTransform, RenderTexture, Slider } = Native.Engine;

export const title = "Effects";
export const summary = "Tweens, particles, trails and more";

// The effects themselves are all in the layouts: screens/effects.prefab and effects/Stage.prefab.
export function open(view: View): void {
    putOnTiles(view, "Tweens");
    putOnTiles(view, "Surfaces");
    const stage = buildStage(view);
    const rows = Object.keys(treasures).map((name) => {
        const row = view.copy("treasure", "Glide");
        showTreasure(row, name);
        return row.root.AddComponent(Native.ItemAppearEffect);
    });

    addTabs(view, ["Tweens", "Surfaces", "Scene", "Glide"], (page) => {
        stage.root.SetActive(page === "Scene");
        if (page === "Glide") rows.forEach(glideIn);
    });
}

/** Puts each of a page's eight children on a tile with its name. A tap starts it over. */
function putOnTiles(view: View, page: string): void {
    for (let index = 0; index < 8; ++index) {
        const effect = view.object(page).transform.GetChild(0).gameObject;
        const tile = view.copy("tile", page);
        const [column, row] = [index % 2, Math.floor(index / 2)];
        const rect = tile.get(RectTransform, "tile");
        rect.anchorMin = { x: column / 2, y: (3 - row) / 4 };
        rect.anchorMax = { x: (column + 1) / 2, y: (4 - row) / 4 };
        effect.transform.SetParent(tile.object("middle").transform, false);
        tile.setText("caption", effect.name);
        tile.onClick("tile", () => {
            effect.SetActive(false);
            effect.SetActive(true);
        });
    }
}

/** The stage lies outside the canvas, and its camera draws into a picture. */
function buildStage(view: View): View {
    const stage = new View(GameObject.Instantiate(view.object("stage")));
    const picture = new RenderTexture(984, 1120, 16);
    stage.get(Camera, "camera").targetTexture = picture;
    view.get(RawImage, "picture").texture = picture;
    view.onClose(() => {
        stage.close();
        GameObject.Destroy(picture);
    });

    const lens = Native.ResLoader.LoadAsset("effects/lens.mat")!.material!;
    lens.SetFloat("_Strength", 0);
    view.get(Slider, "strength").onValueChanged.AddListener((value) => lens.SetFloat("_Strength", value));
    return stage;
}

function glideIn(row: Native.ItemAppearEffect, index: number): void {
    row.GetComponent(RectTransform)!.anchoredPosition = { x: 0, y: index * -108 };
    row.Set(index * 0.07, 1, 0.16, 70, { x: 0, y: 1 });
}

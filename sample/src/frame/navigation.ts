import { loadOrAsk } from "./assets.js";
import { askToQuit, dismissDialog } from "./dialogs.js";
import { View } from "./view.js";

const { Application, Button, GameObject, Preferences, RawImage } = Native.Engine;

/** What a module of screens/ exports. */
export interface Screen {
    title: string;
    summary: string;
    /** Brings a new instance of the screen's layout to life. */
    open(view: View): void | Promise<void>;
}

let screens: Record<string, Screen>;
let frame: View;
let shown: View | undefined;
// The name of a screen, or "menu". It is ahead of what is shown while a layout loads.
let wanted = "menu";

export async function start(menu: Record<string, Screen>): Promise<void> {
    screens = menu;
    // Until these are here the boot's view stays, and the player may only try again or quit.
    const paths = ["ui/Frame.prefab", "ui/Menu.prefab", ...Object.keys(screens).map(iconOf)];
    const assets = await loadOrAsk(paths, "Quit");
    if (!assets) return Application.Quit();
    frame = new View(assets[0].Instantiate(null, false)!);
    frame.onClick("back", goBack);
    Native.SystemSDK.onPressQuitKey = goBack;
    Native.I18N.I18NMgr.changedListeners = () => go(wanted);

    // Tests and screenshots skip the menu with {"firstScreen": "NAME"} in the data folder's preferences.json.
    const first = Preferences.GetString("firstScreen");
    go(first in screens ? first : "menu");
}

function iconOf(name: string): string {
    return `icons/${name}.png`;
}

function goBack(): void {
    if (dismissDialog()) return;
    if (wanted === "menu") askToQuit();
    else go("menu");
}

function go(name: string): void {
    wanted = name;
    const isMenu = name === "menu";
    loadOrAsk([isMenu ? "ui/Menu.prefab" : `screens/${name}.prefab`], isMenu ? "Quit" : "Back").then((assets) => {
        if (wanted !== name) return;
        if (assets) show(name, assets[0]);
        else if (isMenu) Application.Quit();
        else go("menu");
    });
}

async function show(name: string, layout: Native.Asset): Promise<void> {
    const isMenu = name === "menu";
    frame.object("mark").SetActive(isMenu);
    frame.object("back").SetActive(!isMenu);
    frame.setText("title", isMenu ? "Veltrane sample" : screens[name].title);

    shown?.close();
    shown = new View(layout.Instantiate(frame.object("body").transform, false)!);
    await (isMenu ? fillMenu(shown) : screens[name].open(shown));
    // The boot's view covers everything until the first screen is ready.
    const loadingView = GameObject.Find("LoadingView");
    if (loadingView) GameObject.Destroy(loadingView);
    console.log(`Showing ${name}`);
}

function fillMenu(menu: View): void {
    for (const [name, screen] of Object.entries(screens)) {
        const entry = menu.copy("entry", "list");
        entry.root.GetComponent(Button)!.onClick.AddListener(() => go(name));
        entry.get(RawImage, "icon").texture = Native.ResLoader.LoadAsset(iconOf(name))!.texture;
        entry.setText("title", screen.title);
        entry.setText("summary", screen.summary);
    }
}

import { askToRetry } from "./dialogs.js";

const { ResLoader, AssetPriority } = Native;

/** Loads assets with all that they depend on, first downloading what is not on the device. */
export function load(...paths: string[]): Promise<Native.Asset[]> {
    return new Promise((resolve, reject) => {
        ResLoader.BeginAssetRequest(ResLoader.CreateAssetsRequest(AssetPriority.Normal1, paths)!, ({ error }) => {
            if (error) reject(new Error(error));
            else resolve(paths.map((path) => ResLoader.LoadAsset(path)!));
        });
    });
}

/**
 * Loads as load() does, and when that fails asks the player whether to try again, for as long as they say yes: a
 * phone may be offline for a moment, or a server mended meanwhile. Null when they decline, with `decline` as
 * the label of that button.
 */
export async function loadOrAsk(paths: string[], decline: string): Promise<Native.Asset[] | null> {
    for (;;) {
        try {
            return await load(...paths);
        } catch (error) {
            console.warn(`${error}; asking whether to try again`);
            if (!(await askToRetry(decline))) return null;
        }
    }
}

/** Fetches a text from the resource server, by its path there. */
export function fetchText(path: string): Promise<string> {
    return new Promise((resolve, reject) => {
        ResLoader.LoadTextFromFullUrl(Native.game.Config.remoteResUrl + path, (error, text) => {
            if (error) reject(new Error(error));
            else resolve(text ?? "");
        });
    });
}

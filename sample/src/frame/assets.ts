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

/** Fetches a text from the resource server, by its path there. */
export function fetchText(path: string): Promise<string> {
    return new Promise((resolve, reject) => {
        ResLoader.LoadTextFromFullUrl(Native.game.Config.remoteResUrl + path, (error, text) => {
            if (error) reject(new Error(error));
            else resolve(text ?? "");
        });
    });
}

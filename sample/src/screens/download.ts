import { load } from "../frame/assets.js";
import type { View } from "../frame/view.js";

const { AssetPriority, ResLoader } = Native;
const { Button, RawImage, RectTransform } = Native.Engine;

export const title = "Download";
export const summary = "Fetch content when it is needed";

const postcards = ["dawn", "noon", "dusk"];
const paths = postcards.map((name) => `postcards/${name}.jpg`);

const kilobytes = (bytes: number) => Math.round(bytes / 1024);

export async function open(view: View): Promise<void> {
    // With `true`, what an earlier visit has fetched counts as progress.
    const request = ResLoader.CreateDownloadRequest(AssetPriority.Normal1, paths, true)!;
    const button = view.get(Button, "start");

    function showProgress(share: number, status: string): void {
        view.get(RectTransform, "fill").anchorMax = { x: share, y: 1 };
        view.setText("status", status, kilobytes(request.loadSize), kilobytes(request.maxSize));
    }

    async function showPostcards(): Promise<void> {
        showProgress(1, "All {1} KB are on this device");
        view.object("start").SetActive(false);
        const pictures = await load(...paths);
        if (!view.isOpen) return;
        postcards.forEach((name, index) => {
            view.get(RawImage, name).texture = pictures[index].texture;
            view.object(name).SetActive(true);
        });
    }

    if (request.maxCount === 0) return showPostcards();

    showProgress(request.progress, "{0} of {1} KB");
    view.every(20, () => request.isLoading && showProgress(request.progress, "{0} of {1} KB"));
    view.onClose(() => request.Abort());
    view.onClick("start", async () => {
        button.interactable = false;
        await new Promise((resolve) => ResLoader.BeginDownloadRequest(request, resolve));
        if (!view.isOpen) return;
        button.interactable = true;
        if (request.error) throw new Error(request.error);
        await showPostcards();
    });
}

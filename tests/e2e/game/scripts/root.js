// Greets, downloads the raw files and quits.
import { greeting } from "./lib/greeting.js";

const { AssetPriority, ResLoader } = Native;
const { Application, Time } = Native.Engine;

console.log(`entry module: ${greeting}, in frame ${Time.frameCount}`);
const files = ResLoader.GetAssetBundleNameList(["raw/"]);
ResLoader.BeginDownloadRequest(ResLoader.CreateDownloadRequest(AssetPriority.High1, files, false), (request) => {
  Application.Quit(request.error ? 1 : 0);
});

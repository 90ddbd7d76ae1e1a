// The entry module: the client runs it once the scripts are up to date.
import { start } from "./frame/navigation.js";

// The menu. A screen is its module, content/screens/NAME.prefab and content/icons/NAME.png.
await start({
    download: await import("./screens/download.js"),
    language: await import("./screens/language.js"),
    sockets: await import("./screens/sockets.js"),
    platform: await import("./screens/platform.js"),
});

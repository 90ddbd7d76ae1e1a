// The entry module: the client runs it once the scripts are up to date.
import { start } from "./frame/navigation.js";

// Seconds for which a failed download is retried. A player who waits would rather be told.
Native.BetterWWW.DOWNLOAD_ERROR_RETRYTIME = 3;

// The menu. A screen is its module, content/screens/NAME.prefab and content/icons/NAME.png.
await start({
    download: await import("./screens/download.js"),
    language: await import("./screens/language.js"),
    chat: await import("./screens/chat.js"),
    lists: await import("./screens/lists.js"),
    effects: await import("./screens/effects.js"),
    sockets: await import("./screens/sockets.js"),
    platform: await import("./screens/platform.js"),
    world: await import("./screens/world.js"),
    charts: await import("./screens/charts.js"),
    safeArea: await import("./screens/safeArea.js"),
    diagnostics: await import("./screens/diagnostics.js"),
});

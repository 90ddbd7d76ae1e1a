// Serves the packed sample for as long as the client runs, and exits with the client's status.
//   node sample/tools/play.mjs VELTRANE FOLDER [client options]
import { spawn } from "node:child_process";
import { once } from "node:events";
import os from "node:os";
import readline from "node:readline";

import { startServer } from "./server.mjs";

const [program, folder, ...options] = process.argv.slice(2);
const isGiven = (name) => options.some((option) => option.startsWith(name));

const defaults = ["--install", `${folder}/install`, "--data", `${folder}/data`];
const address = await startServer(folder);
if (!isGiven("res_url=")) defaults.push(`res_url=${address}&game_id=1`);

const hasDisplay = process.env.DISPLAY || process.env.WAYLAND_DISPLAY;
const screenshot = hasDisplay || isGiven("--screenshot") ? null : `${folder}/screenshot.png`;
if (!hasDisplay) defaults.push("--headless");
if (screenshot) defaults.push("--screenshot", screenshot);

const client = spawn(program, [...defaults, ...options], { stdio: ["ignore", "pipe", "inherit"] });
client.stdout.pipe(process.stdout);
for (const event of ["SIGINT", "SIGTERM", "SIGHUP", "exit"]) process.on(event, () => client.kill());

// With no window to close, the run ends once the game shows its first screen.
let gaveUp = false;
if (!hasDisplay && !isGiven("--frames")) {
    const patience = setTimeout(() => (gaveUp = client.kill()), 60_000);
    readline.createInterface(client.stdout).on("line", (line) => {
        if (!line.startsWith("Showing ")) return;
        clearTimeout(patience);
        setTimeout(() => client.kill(), 500);
    });
}

const [status, signal] = await once(client, "close");
if (gaveUp) console.error("The game showed no screen within a minute.");
if (screenshot && status === 0 && !isGiven("--help")) {
    console.log(`There is no display, so the client ran headless. Its last frame is in ${screenshot}`);
}
// Exiting is what stops the server; first the log has to be out.
process.stdout.write("", () => process.exit(gaveUp ? 1 : (status ?? 128 + os.constants.signals[signal])));

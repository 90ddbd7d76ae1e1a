// The development server: it stands in for a game's file server, game server and report service.
import { createHash } from "node:crypto";
import { once } from "node:events";
import fs from "node:fs/promises";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import { text } from "node:stream/consumers";
import { setTimeout as sleep } from "node:timers/promises";
import { WebSocketServer } from "ws";

const host = "127.0.0.1";

const print = (message) => console.log(message.replace(/^/gm, "server: "));

async function listen(server) {
    await once(server.listen(0, host), "listening");
    return server.address().port;
}

async function sendFile(root, name, response) {
    // Normalising a path that begins with "/" drops every ".." that would lead out of the root.
    const content = await fs.readFile(path.join(root, path.normalize(name))).catch(() => null);
    if (!content) return response.writeHead(404).end();
    if (name.endsWith(".ab")) print(`${name}, ${content.length} bytes`);
    response.writeHead(200, { "Content-Length": content.length });
    if (!name.includes("/postcards/")) return response.end(content);

    // Loopback is too quick for a progress bar to be seen.
    const piece = 256;
    for (let start = 0; start < content.length && !response.destroyed; start += piece) {
        response.write(content.subarray(start, start + piece));
        await sleep(25);
    }
    response.end();
}

// Code 1 asks the client for its log, and a length of 0 for all of it.
function takeReport(report) {
    print(`crash report ${report.get("bugid")} from version ${report.get("version")}\n${report.get("log")}`);
    return { code: 1, len: 0 };
}

function takeLog(upload, salt) {
    const [id, log] = [upload.get("bugid"), upload.get("log") ?? ""];
    const signature = createHash("md5").update(id + log.slice(0, 256) + salt).digest("hex");
    if (upload.get("sign") !== signature) {
        print(`refused the log for ${id}: wrong signature`);
        return { code: -1 };
    }
    print(`log for ${id}\n${log.trimEnd()}`);
    return { code: 0 };
}

/** Serves what build.mjs has packed into the folder, on free loopback ports, and gives the address. */
export async function startServer(folder) {
    const { reportSalt } = JSON.parse(await fs.readFile(`${folder}/install/player.json`, "utf8"));

    const web = http.createServer((request, response) =>
        answer(request, response).catch((error) => response.writeHead(400).end(error.message)),
    );
    const webPort = await listen(web);
    const address = `http://${host}:${webPort}/`;

    const tcpPort = await listen(net.createServer((socket) => socket.on("error", () => {}).pipe(socket)));
    new WebSocketServer({ server: web }).on("connection", (socket) => {
        socket.on("error", () => {}).on("message", (data, binary) => socket.send(data, { binary }));
    });

    async function answer(request, response) {
        const url = new URL(request.url, address);
        switch (url.pathname) {
            case "/echo.json":
                return response.end(JSON.stringify({ host, tcpPort, webPort }));
            case "/assets/android/crashreport.txt":
                return response.end(`${address}report\n`);
            case "/report": {
                const isLog = url.searchParams.get("act") === "locallog";
                const form = isLog ? new URLSearchParams(await text(request)) : url.searchParams;
                return response.end(JSON.stringify(isLog ? takeLog(form, reportSalt) : takeReport(form)));
            }
            default:
                return sendFile(`${folder}/server`, decodeURIComponent(url.pathname), response);
        }
    }

    print(`serving ${address}`);
    return address;
}

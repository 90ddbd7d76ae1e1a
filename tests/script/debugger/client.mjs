// Debugs the script of debugger_test.cpp, and exits with 0 when all went as it should.
import assert from "node:assert/strict";
import { once } from "node:events";
import http from "node:http";
import { createRequire } from "node:module";

const WebSocket = createRequire(new URL("../../../sample/", import.meta.url))("ws");
const port = Number(process.argv[2]);

async function get(path, headers) {
    const [response] = await once(http.get({ host: "127.0.0.1", port, path, headers }), "response");
    let body = "";
    for await (const piece of response) body += piece;
    return { status: response.statusCode, body };
}

async function attach(url) {
    const socket = new WebSocket(url);
    let lastId = 0;
    socket.on("message", (text) => {
        const { id, method, result, params } = JSON.parse(text);
        socket.emit(method ?? `answer ${id}`, result ?? params);
    });
    await once(socket, "open");
    const next = async (event) => (await once(socket, event))[0];
    const ask = (method, params) => {
        socket.send(JSON.stringify({ id: ++lastId, method, params }));
        return next(`answer ${lastId}`);
    };
    // Gives the innermost frame of the pause that the command leads to.
    const pauseAfter = async (method, params) =>
        (await Promise.all([next("Debugger.paused"), ask(method, params)]))[0].callFrames[0];
    await ask("Debugger.enable");
    return { socket, ask, pauseAfter };
}

const url = JSON.parse((await get("/json/list")).body)[0].webSocketDebuggerUrl;
assert.equal((await get("/json/list", { Host: "localhost.example.com" })).status, 403);
await assert.rejects(once(new WebSocket(url, { origin: "http://example.com" }), "open"), /403/);
await assert.rejects(once(new WebSocket(url, { headers: { Host: `localhost.example.com:${port}` } }), "open"), /403/);

const { socket, ask, pauseAfter } = await attach(url);
const frame = await pauseAfter("Debugger.setBreakpointByUrl", { url: "game/loop.js", lineNumber: 2 });
assert.equal(frame.functionName, "step");
const { result } = await ask("Debugger.evaluateOnCallFrame", { callFrameId: frame.callFrameId, expression: "word + '字'" });
assert.equal(result.value, "汉字");
assert.equal((await pauseAfter("Debugger.stepOver")).location.lineNumber, 3);
assert.equal((await pauseAfter("Debugger.resume")).location.lineNumber, 2);

// Leaving during a pause lets the game run on, and the next client in.
socket.close();
await once(socket, "close");
const second = await attach(url);
await second.ask("Runtime.evaluate", { expression: "globalThis.visited = true" });
// Texts that V8 keeps in one byte per character, both ways.
assert.equal((await second.ask("Runtime.evaluate", { expression: "'café' + '\xff'" })).result.value, "caféÿ");
second.socket.close();

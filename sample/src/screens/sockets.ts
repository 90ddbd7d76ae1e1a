import { fetchText } from "../frame/assets.js";
import { showFailure } from "../frame/dialogs.js";
import type { View } from "../frame/view.js";

export const title = "Sockets";
export const summary = "Echo over TCP and WebSocket";

type Bytes = Uint8Array<ArrayBuffer>;

// The browser-like socket speaks WebSocket to "ws://host:port", and raw TCP to "host:port".
function echo(address: string, message: Bytes): Promise<number[]> {
    const socket = new Native.Net.TcpWebSocket(address);
    const answer: number[] = [];
    return new Promise<number[]>((resolve, reject) => {
        socket.add_onopen(() => socket.send(message.buffer, message.length));
        socket.add_onerror(reject);
        socket.add_onmessage((size) => {
            const chunk = new Uint8Array(size);
            socket.recv(chunk.buffer, size);
            // A stream keeps no message boundaries, so the answer may come in pieces.
            if (answer.push(...chunk) >= message.length) resolve(answer);
        });
    }).finally(() => socket.close());
}

function echoWithEvents(ip: string, port: number, message: Bytes): Promise<number[]> {
    const socket = new Native.Brenvik.Tcp.TcpSocket();
    const answer: number[] = [];
    return new Promise<number[]>((resolve, reject) => {
        socket.add_OnConnected((connected) => (connected ? socket.SendBytes(message) : reject("not connected")));
        socket.add_OnException((exception) => reject(exception.Message));
        socket.add_OnDisconnected(() => reject("closed by the server"));
        socket.add_OnReceiveBytes((chunk) => {
            if (answer.push(...chunk!) >= message.length) resolve(answer);
        });
        socket.Connect(ip, port);
    }).finally(() => socket.Dispose());
}

export async function open(view: View): Promise<void> {
    const field = view.get(Native.Engine.InputField, "message");

    async function showAnswer(element: string, answer: Promise<number[]>): Promise<void> {
        view.setText(element, "…");
        try {
            view.setText(element, "Echo: {0}", new TextDecoder().decode(Uint8Array.from(await answer)));
        } catch (error) {
            console.warn(error);
            view.setText(element, "Failed: {0}", error);
        }
    }

    async function send(): Promise<void> {
        const message = new TextEncoder().encode(field.text);
        if (message.length === 0) return;
        const { host, tcpPort, webPort } = JSON.parse(await fetchText("echo.json"));
        await Promise.all([
            showAnswer("tcp", echo(`${host}:${tcpPort}`, message)),
            showAnswer("webSocket", echo(`ws://${host}:${webPort}`, message)),
            showAnswer("eventSocket", echoWithEvents(host, tcpPort, message)),
        ]);
    }

    view.onClick("send", send);
    field.onSubmit.AddListener(() => send().catch(showFailure));
    await send().catch(showFailure);
}

// The reference: the same echo loop in Node's `ws` client. Arguments: address, messages in flight, message
// size, seconds. Prints the messages received per second.
import { createRequire } from "node:module";

const WebSocket = createRequire(new URL("../../sample/", import.meta.url))("ws");
const [inFlight, size, seconds] = process.argv.slice(3).map(Number);
const socket = new WebSocket(process.argv[2]);
let received = 0;

socket.on("message", (data) => {
  received++;
  socket.send(data);
});
socket.on("open", async () => {
  for (let sent = 0; sent < inFlight; sent++) socket.send(Buffer.alloc(size));
  const sleep = (time) => new Promise((resolve) => setTimeout(resolve, time * 1000));
  await sleep(1); // warms both ends up
  const [countBefore, start] = [received, performance.now()];
  await sleep(seconds);
  console.log(((received - countBefore) * 1000) / (performance.now() - start));
  socket.terminate();
});

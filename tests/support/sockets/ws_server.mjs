// Echoes every message. On the path "/hello..." it first tells the client what it saw of the handshake.
// Prints its port and its process id once it listens.
import { readFileSync } from "node:fs";
import http from "node:http";
import https from "node:https";
import { createRequire } from "node:module";

const { WebSocketServer } = createRequire(new URL("../../../sample/", import.meta.url))("ws");

const pem = process.argv[2] && readFileSync(process.argv[2]);
const server = pem ? https.createServer({ key: pem, cert: pem }) : http.createServer();

new WebSocketServer({ server }).on("connection", (client, request) => {
  if (request.url.startsWith("/hello")) client.send(`${request.url} sni=${request.socket.servername}`);
  client.on("message", (data) => client.send(data));
  client.on("error", () => {});
});
server.listen(0, "127.0.0.1", () => console.log(server.address().port, process.pid));

// A test that crashes cannot end this process itself. Writing to it then fails.
process.stdout.on("error", () => process.exit());
setInterval(() => process.stdout.write(" "), 1000);

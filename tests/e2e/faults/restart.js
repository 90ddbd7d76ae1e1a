// Sets work of every kind going and reloads the boot scene over it, until the server says to stop.
const { AssetPriority, Invoker, MemValueRegister, ResLoader, SystemSDK, Timer } = Native;
const { Application, GameObject, SceneManager } = Native.Engine;

const server = Native.game.Config.remoteResUrl;
const [host, port] = server.split("/")[2].split(":");
const ping = new TextEncoder().encode("GET /ping HTTP/1.1\r\n\r\n");
const round = MemValueRegister.GetInt("round") + 1;
MemValueRegister.RegInt("round", round);
Application.targetFrameRate = 250;

let disposed = false;
SystemSDK.onDestroy = () => (disposed = true);

// A callback that goes on with its work. The scene is reloaded once each of them has been called.
const awaited = new Set();
function watched(name, work = () => {}) {
  awaited.add(name);
  return (...values) => {
    if (disposed) console.error(`${name} called back into round ${round}`);
    work(...values);
    if (awaited.delete(name) && awaited.size == 0) SceneManager.LoadScene("root");
  };
}

function startSockets(webSocketUrl) {
  for (const address of [webSocketUrl, `${host}:${port}`]) {
    const socket = new Native.Net.TcpWebSocket(address);
    const send = () => socket.send(ping.buffer, ping.length);
    socket.add_onopen(send);
    socket.add_onmessage(watched(address, send));
    socket.add_onclose(() => console.error(`${address} closed`));
  }
  const socket = new Native.Brenvik.Tcp.TcpSocket();
  socket.add_OnConnected(() => socket.SendBytes(ping));
  socket.add_OnReceiveBytes(watched("event socket", () => socket.SendBytes(ping)));
  socket.Connect(host, Number(port));
}

function startDownloads() {
  // The server spoils this file, so there is always something to download.
  const again = watched("download", download);
  function download() {
    const request = ResLoader.CreateDownloadRequest(AssetPriority.High1, ["raw/level.txt"], false);
    ResLoader.BeginDownloadRequest(request, again);
  }
  download();
  ResLoader.LoadTextFromFullUrl(server + "stalled", () => console.error("the stalled transfer ended"));
}

function startTimersAndTweens() {
  setInterval(watched("interval"), 1);
  new Timer(1, 0, watched("timer"));

  // This one outlives the scene, so its tween and its call end when their scripts are gone.
  const earlier = GameObject.Find("survivor");
  if (earlier) GameObject.Destroy(earlier);
  const survivor = new GameObject("survivor");
  survivor.KeepAcrossScenes();
  const late = () => disposed && console.error(`the survivor called back into round ${round}`);
  for (let step = 1; step <= 20; ++step) {
    Object.assign(survivor.AddComponent(Native.LumTweenScale), { lifeTime: step / 50, onFinished: late });
    Invoker.BeginInvoke(survivor, `call ${step}`, step / 50, late);
  }
  const tween = new GameObject("tweened").AddComponent(Native.LumTweenScale);
  Object.assign(tween, { lifeTime: 0.01, onFinished: watched("tween") });
}

ResLoader.LoadTextFromFullUrl(server + "round", (error, webSocketUrl) => {
  if (!webSocketUrl) return Application.Quit(error ? 1 : 0);
  startSockets(webSocketUrl);
  startDownloads();
  startTimersAndTweens();
});

import { emit } from "./events.mjs";
import { host } from "./init.mjs";
import { clearAll } from "./timers.mjs";

// The last moment at which scripts can save their state.
host.onDispose = () => {
    clearAll();
    emit("dispose");
};

import { emit } from "./events.mjs";
import { checkFunction, defineGlobals, host, reportError } from "./init.mjs";

host.onUnhandledRejection = (reason, promise) => {
    if (!emit("unhandledRejection", reason, promise)) reportError(reason);
};

function queueMicrotask(callback) {
    checkFunction(callback);
    Promise.resolve().then(() => void callback()).catch(reportError);
}

defineGlobals({ queueMicrotask });

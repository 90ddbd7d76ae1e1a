import { defineGlobals } from "./init.mjs";

// The few globals that libraries written for Node.js use without asking.
defineGlobals({
    global: globalThis,
    process: { env: {}, nextTick: (callback, ...values) => queueMicrotask(() => callback(...values)) },
    setImmediate: (callback, ...values) => setTimeout(callback, 0, ...values),
    clearImmediate: clearTimeout,
});

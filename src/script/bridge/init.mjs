// The native services of script/runtime/host.h. The other start-up modules also set their hooks on this object.
export const host = import.meta.host;

// Adds globals the way the language's own are: replaceable, but not enumerable.
export function defineGlobals(values) {
    for (const [name, value] of Object.entries(values)) {
        Object.defineProperty(globalThis, name, { value, writable: true, configurable: true });
    }
}

export function checkFunction(value) {
    if (typeof value !== "function") throw new TypeError("the callback must be a function");
}

// Logs a thrown value that no caller is left to catch.
export function reportError(error) {
    host.Guard(() => {
        throw error;
    });
}

Error.stackTraceLimit = 30;
defineGlobals({ reportError });

import { checkFunction, defineGlobals, reportError } from "./init.mjs";

// What happens to the environment as a whole: "unhandledRejection" and "dispose".
const listeners = new Map();

function on(event, listener) {
    checkFunction(listener);
    listeners.set(event, [...(listeners.get(event) ?? []), listener]);
}

function off(event, listener) {
    listeners.set(event, (listeners.get(event) ?? []).filter((other) => other !== listener));
}

// Tells whether anybody listened.
export function emit(event, ...values) {
    const present = listeners.get(event) ?? [];
    for (const listener of present) {
        try {
            listener(...values);
        } catch (error) {
            reportError(error);
        }
    }
    return present.length > 0;
}

defineGlobals({ bridge: { on, off } });

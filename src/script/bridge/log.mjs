import { defineGlobals, host } from "./init.mjs";

const deepest = 4;

function describe(value, depth = 0) {
    if (typeof value === "string") return depth > 0 ? JSON.stringify(value) : value;
    if (typeof value === "function") return `[function ${value.name}]`;
    if (typeof value !== "object" || value === null) return String(value);
    if (value instanceof Error) return value.stack ?? String(value);
    const isList = Array.isArray(value) || value instanceof Set || value instanceof Map;
    if (!isList && value.toString && value.toString !== Object.prototype.toString) return String(value);
    if (depth === deepest) return "...";
    if (isList) return `[${Array.from(value, (item) => describe(item, depth + 1)).join(", ")}]`;
    const fields = Object.entries(value).map(([key, item]) => `${key}: ${describe(item, depth + 1)}`);
    return `{${fields.join(", ")}}`;
}

const format = (values) => values.map((value) => describe(value)).join(" ");

function stackBelow(callee) {
    const holder = {};
    Error.captureStackTrace(holder, callee);
    return holder.stack.split("\n").slice(1).join("\n") + "\n";
}

const writers = {
    log: (values) => host.Info(format(values)),
    info: (values) => host.Info(format(values)),
    debug: (values) => host.Info(format(values)),
    warn: (values) => host.Warning(format(values)),
    error: (values) => host.Error(format(values), stackBelow(console.error)),
    trace: (values) => host.Info(`${format(values)}\n${stackBelow(console.trace).trimEnd()}`),
    assert([holds, ...values]) {
        if (!holds) host.Error(format(["Assertion failed:", ...values]), stackBelow(console.assert));
    },
};

// The engine's own console only speaks to an attached debugger.
const debuggerConsole = globalThis.console;
const console = { ...debuggerConsole };
for (const [name, write] of Object.entries(writers)) {
    console[name] = (...values) => {
        debuggerConsole[name](...values);
        write(values);
    };
}
defineGlobals({ console });

import { checkFunction, defineGlobals, host } from "./init.mjs";

// Timers run on real time, in milliseconds, and fire at the first tick that finds them due.
const timers = new Map();
let lastId = 0;
let earliest = Infinity;
let due = []; // of this tick; the next to fire comes last

function schedule(timer, time) {
    timer.time = time;
    earliest = Math.min(earliest, time);
}

function add(callback, delay, values, repeats) {
    checkFunction(callback);
    const timer = { id: ++lastId, callback, values, repeats, delay: Math.max(Number(delay) || 0, 0) };
    schedule(timer, host.Now() + timer.delay);
    timers.set(timer.id, timer);
    return timer.id;
}

function clear(id) {
    timers.delete(id);
}

export function clearAll() {
    timers.clear();
}

// The host then asks for that many timers one by one, so that promise jobs run between them.
host.onTick = () => {
    const now = host.Now();
    if (now < earliest) return 0;
    earliest = Infinity;
    due = [];
    for (const timer of timers.values()) {
        if (timer.time <= now) due.push(timer);
        else earliest = Math.min(earliest, timer.time);
    }
    due.sort((a, b) => b.time - a.time || b.id - a.id);
    return due.length;
};

host.onTimer = () => {
    const timer = due.pop();
    if (!timer || !timers.has(timer.id)) return;
    if (timer.repeats) {
        // A late interval fires once and keeps its phase.
        const now = host.Now();
        schedule(timer, now + timer.delay - ((now - timer.time) % timer.delay || 0));
    } else {
        timers.delete(timer.id);
    }
    Reflect.apply(timer.callback, undefined, timer.values);
};

defineGlobals({
    setTimeout: (callback, delay, ...values) => add(callback, delay, values, false),
    setInterval: (callback, delay, ...values) => add(callback, delay, values, true),
    clearTimeout: clear,
    clearInterval: clear,
});

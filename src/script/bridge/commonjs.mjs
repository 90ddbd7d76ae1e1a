import { defineGlobals, host } from "./init.mjs";

// For libraries that come only as CommonJS.
const modules = new Map();

function load(name, path, text) {
    const module = { exports: {} };
    modules.set(path, module);
    try {
        if (path.endsWith(".json")) {
            module.exports = JSON.parse(text);
        } else {
            const body = (0, eval)(`(function (exports, require, module) {${text}\n})\n//# sourceURL=${path}`);
            body.call(module.exports, module.exports, requireFrom(name), module);
        }
    } catch (error) {
        modules.delete(path);
        throw error;
    }
    return module;
}

export function requireFrom(referrer) {
    const required = new Map();
    return (specifier) => {
        if (!required.has(specifier)) {
            const [name, path, text] = host.ReadModule(specifier, referrer);
            required.set(specifier, modules.get(path) ?? load(name, path, text));
        }
        return required.get(specifier).exports;
    };
}

defineGlobals({ require: requireFrom("") });

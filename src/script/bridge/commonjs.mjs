import { defineGlobals, host } from "./init.mjs";

// For libraries that come only as CommonJS.
const modules = new Map();

// `text` is a JSON document, or the function that a CommonJS file compiles to. The engine's words for a fault
// do not say where it is.
function read(name, path, text) {
    try {
        return path.endsWith(".json") ? JSON.parse(text) : (0, eval)(text);
    } catch (error) {
        if (!(error instanceof SyntaxError)) throw error;
        throw new SyntaxError(host.RequireFault(name) || error.message);
    }
}

function load(name, path, text) {
    const module = { exports: {} };
    modules.set(path, module);
    try {
        const value = read(name, path, text);
        if (path.endsWith(".json")) {
            module.exports = value;
        } else {
            value.call(module.exports, module.exports, requireFrom(name), module);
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

const require = requireFrom("");
defineGlobals({ require });
// An import of a CommonJS file runs it here, once, as `require` does.
host.onRequire = require;

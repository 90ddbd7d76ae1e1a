import { defineGlobals, host } from "./init.mjs";

// The typings declare an `enum`, so a number also gives its name.
function enumeration(constants) {
    for (const [name, number] of Object.entries(constants)) {
        if (!(number in constants)) Object.defineProperty(constants, number, { value: name });
    }
    return Object.freeze(constants);
}

// One step of a name below `Native`: a namespace, a class or an enumeration, built when first touched.
class Entry {
    children = new Map();
    value;

    constructor(path) {
        this.path = path;
    }

    child(name) {
        if (!this.children.has(name)) {
            this.children.set(name, new Entry(this.path ? `${this.path}.${name}` : name));
            if (this.value) this.expose(name);
        }
        return this.children.get(name);
    }

    load() {
        if (this.value) return this.value;
        const constants = host.FindEnumeration(this.path);
        this.value = constants ? enumeration(JSON.parse(constants)) : host.FindClass(this.path) ?? {};
        for (const name of this.children.keys()) this.expose(name);
        return this.value;
    }

    expose(name) {
        const get = () => {
            const value = this.children.get(name).load();
            Reflect.defineProperty(this.value, name, { value });
            return value;
        };
        Object.defineProperty(this.value, name, { get, enumerable: true, configurable: true });
    }
}

const root = new Entry("");
host.onOffer = () => {
    for (const name of host.OfferedNames()) name.split(".").reduce((entry, step) => entry.child(step), root);
};
host.onOffer();
defineGlobals({ Native: root.load() });

import { requireFrom } from "./commonjs.mjs";
import { host } from "./init.mjs";

// A JSON file is imported as a module whose default export is its value.
host.onJsonModule = (text) => `export default JSON.parse(${JSON.stringify(text)});`;

host.onImportMeta = (meta, name, path) => {
    meta.url = path;
    meta.require = requireFrom(name);
};

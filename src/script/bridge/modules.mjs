import { requireFrom } from "./commonjs.mjs";
import { host } from "./init.mjs";

host.onImportMeta = (meta, name, path) => {
    meta.url = path;
    meta.require = requireFrom(name);
};

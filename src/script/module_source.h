#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/module_loader.h"

namespace veltrane {

// How a specifier leads to a module. The environments and the packing tool's check share it, so that what
// packs is what loads.
struct ModuleSource {
    std::string name;  // the specifier resolved against its referrer: what the loader was asked for
    std::string path;  // the loader's debug path: the module's identity, and what stack traces show
    std::string text;  // without a byte-order mark
};

// "./" and "../" count from the folder of the module named `referrer`, any other specifier from the root of
// the scripts. None when the specifier is empty or the name leads out of the root.
std::optional<std::string> ResolveModuleName(std::string_view specifier, std::string_view referrer);

// The name of the module that `specifier` names from `referrer`: a name that is a folder stands for its
// module "index". None when the loader has no such module, or the name leads out of the root.
std::optional<std::string> FindModuleName(ModuleLoader& loader, std::string_view specifier,
                                          std::string_view referrer);

// Reads the module that FindModuleName finds.
std::optional<ModuleSource> FindModule(ModuleLoader& loader, std::string_view specifier,
                                       std::string_view referrer);

// The module that the boot runs for the entry that RootScript names: the one that an import of it from the
// root of the scripts would read, so "root", "root.js" and a folder with an "index" all do. The boot asks it
// before it starts the scripts and runs what it found, and the packing tool asks it before it packs them.
std::optional<std::string> FindEntryModule(ModuleLoader& loader, std::string_view rootScript);

// A `.cjs` is CommonJS, imported or the entry module: `require` runs it, and an import gives its
// `module.exports` as the default export and, as named exports, the names that CommonJsExportNames finds.
// Every module is stored alike on a device, so only the name that an import or RootScript resolves to
// (ModuleSource::name, FindEntryModule) tells.
bool RunsAsCommonJs(std::string_view name);

// The names besides "default" that an import of the CommonJS file `source` gives, found from its text alone,
// as Node's importer finds them, and never by running it. A text gives the names that it assigns:
// `exports.NAME =`, `module.exports.NAME =`, `exports["NAME"] =`, `Object.defineProperty(exports, "NAME", …)`
// and `module.exports = { NAME, NAME: value, "NAME": value }` up to its first entry whose value is more than
// a name. It also gives every name of the files that it re-exports: `module.exports = require("…")` (the last
// of them), `...require("…")` in `module.exports = { … }`, TypeScript's `__exportStar(require("…"), exports)`
// and `__export(require("…"))`, and Babel's `Object.keys(_x).forEach(…)` that copies each name of
// `var _x = require("…")` to `exports`. esbuild's `0 && (module.exports = { … })` is read as any other
// `module.exports = { … }`. A re-exported file is read through `loader`, found as `require` in `source` finds
// it; one that is not there, a JSON document, an ES module (.mjs) and one already read (a cycle) add none.
// Comments and strings are passed over.
std::vector<std::string> CommonJsExportNames(ModuleLoader& loader, const ModuleSource& source);

// Whether a text that compiles as an ES module sets `module.exports`, or assigns names as CommonJS does: then
// it is a CommonJS file that an import takes for a module.
bool AssignsCommonJsExports(std::string_view text);

// The text that `require` compiles for a CommonJS file: the file as the body of a function, on its own lines,
// with a hashbang on its first line taken as a comment, as Node takes it.
std::string CommonJsFunctionText(const ModuleSource& source);

}  // namespace veltrane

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

// An imported `.cjs` is CommonJS: `require` runs it, and the import gives its `module.exports` as the default
// export and, as named exports, the names that CommonJsExportNames finds in its text. Every module is stored
// alike on a device, so only the name that the import resolves to (ModuleSource::name) tells. The entry
// module runs as a module, whatever its name.
bool IsCommonJsImport(std::string_view name);

// The names that a CommonJS text assigns to its exports where a reading of the text alone can tell:
// `exports.NAME =`, `module.exports.NAME =`, `exports["NAME"] =`, `Object.defineProperty(exports, "NAME", …)`
// and `module.exports = { NAME, NAME: value, "NAME": value }` with plain names as values. Comments and
// strings are passed over. Never "default", which is `module.exports` itself.
std::vector<std::string> CommonJsExportNames(std::string_view text);

// The text that `require` compiles for a CommonJS file: the file as the body of a function, on its own lines.
std::string CommonJsFunctionText(const ModuleSource& source);

}  // namespace veltrane

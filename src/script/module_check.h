#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "script/module_loader.h"

namespace veltrane {

struct ModuleFault {
    std::string module;   // the debug path of the module at fault
    int line = 0;         // from 1; 0 when the fault has no place in the text
    std::string message;  // the engine's words ("SyntaxError: Unexpected token ';'"), or that an import
                          // cannot be found or leads out of the scripts
};

// How an environment reads a file of the scripts.
enum class ScriptKind {
    Module,    // as `import` and the entry module: strict, its imports linked
    CommonJs,  // as `require` runs a file that is not JSON: the body of a function, strict only if it says so
    Json,      // as `require` and a JSON module read a document: by JSON.parse
};

struct ScriptToCheck {
    std::string name;  // from the root of the scripts
    ScriptKind kind = ScriptKind::Module;
};

// A static import, as the check found it.
struct ModuleImport {
    std::string referrer;   // the debug path of the module that imports
    int line = 0;           // where it imports, from 1
    std::string specifier;  // as the module spells it
    std::string path;       // the debug path of the module that it leads to
};

// Compiles each named file as its kind says, and for a module every module that it imports statically, as an
// environment compiles them, and links them, so that a missing named export is found too; an imported `.cjs`
// links as CommonJS (RunsAsCommonJs) and is compiled as `require` compiles it. Parses each JSON document, a
// JSON module's too. A fault names the file by its loader's path, whatever it calls itself. Runs none of
// them, so nothing native is needed. A dynamic import is left to the environment. `onImport`, when given,
// hears of each static import that leads to a module. The first fault, or none.
std::optional<ModuleFault> CheckModules(ModuleLoader& loader, std::span<const ScriptToCheck> scripts,
                                        const std::function<void(const ModuleImport&)>& onImport = {});
// The same, with every name a module.
std::optional<ModuleFault> CheckModules(ModuleLoader& loader, std::span<const std::string> names);

}  // namespace veltrane

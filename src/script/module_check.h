#pragma once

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

// Compiles each named module and every module that it imports statically, as an environment compiles them,
// and links them, so that a missing named export is found too; runs none of them, so nothing native is
// needed. A dynamic import is left to the environment. The first fault, or none.
std::optional<ModuleFault> CheckModules(ModuleLoader& loader, std::span<const std::string> names);

}  // namespace veltrane

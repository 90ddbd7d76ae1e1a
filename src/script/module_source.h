#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Reads the module that `specifier` names from `referrer`; a name that is a folder stands for its module
// "index". None when the loader has no such module, or the name leads out of the root.
std::optional<ModuleSource> FindModule(ModuleLoader& loader, std::string_view specifier,
                                       std::string_view referrer);

}  // namespace veltrane

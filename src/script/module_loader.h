#pragma once

#include <optional>
#include <string>

namespace veltrane {

// Where an environment gets its modules. Paths count from the root of the scripts and never lead out of it.
class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;

    virtual bool FileExists(const std::string& filepath) = 0;
    // `debugpath` is what stack traces and the debugger show. Paths that give the same one are one module.
    virtual std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) = 0;
};

}  // namespace veltrane

#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "pack/game.h"
#include "script/module_loader.h"
#include "shell/scripting/js_loader.h"

namespace veltrane::pack {

// The modules of the script bundles, found as the client finds them: its loader's path rules give the path
// that a module is published under, and the bundles' entries are named in lower case.
class PublishedModules final : public ModuleLoader {
public:
    explicit PublishedModules(const Packages& packages);

    bool FileExists(const std::string& filepath) override { return Find(GetFullPath(filepath)); }
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

    // The path that the client makes of a module's name, the debug path of what it reads.
    std::string GetFullPath(const std::string& filepath) const { return client.GetFullPath(filepath); }
    // How messages name the module of a debug path.
    std::string Shown(const std::string& debugpath) const;
    // The file that a debug path names, whatever its case.
    const SourceFile* Find(const std::string& fullPath) const;

private:
    // Only for its rules: it reads nothing here.
    const JSLoader client;
    std::unordered_map<std::string, const SourceFile*> byPath;
};

}  // namespace veltrane::pack

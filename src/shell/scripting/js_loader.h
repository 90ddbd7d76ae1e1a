#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "script/module_loader.h"

namespace veltrane {

// Reads scrambled modules from the script bundles that are already loaded. Without a root, as in the browser
// build, it reads plain modules from the folder "scripts" of the streaming assets instead.
class JSLoader final : public ModuleLoader {
public:
    JSLoader() = default;
    JSLoader(std::string root, std::string fileExt) : root(std::move(root)), fileExt(std::move(fileExt)) {}

    bool FileExists(const std::string& filepath) override;
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

    // Gives every module but a JSON file the loader's extension.
    std::string EnsureExtension(const std::string& filepath) const;
    std::string GetFullPath(const std::string& filepath) const;
    // The name of the bundle that holds a module.
    static std::string GetJSAssetPath(const std::string& path);
    // Where a loader without a root finds the modules.
    static std::filesystem::path GetPlainFolder();

private:
    std::optional<std::string> ReadBundled(const std::string& fullPath);

    std::string root;
    std::string fileExt = ".js";
    std::optional<std::string> bKey;  // the install's "scriptKey", from the first read on
};

}  // namespace veltrane

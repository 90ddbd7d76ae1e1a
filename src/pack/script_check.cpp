#include "pack/script_check.h"

#include <fmt/format.h>

#include <filesystem>
#include <unordered_map>

#include "base/text.h"
#include "engine/content/content_error.h"
#include "resources/catalogue/catalogue_file.h"
#include "script/module_check.h"
#include "shell/scripting/js_loader.h"

namespace veltrane::pack {
namespace {

// The modules of the script bundles, found as the client finds them: its loader's path rules give the path
// that a module is published under, and the bundles' entries are named in lower case.
class PublishedModules final : public ModuleLoader {
public:
    explicit PublishedModules(const Packages& packages) {
        for (const auto& [key, package] : packages) {
            if (package.kind != Package::Scripts) continue;
            for (const SourceFile& file : package.files) byPath.emplace(ToLower(file.path), &file);
        }
    }

    bool FileExists(const std::string& filepath) override { return Find(client.GetFullPath(filepath)); }

    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override {
        debugpath = client.GetFullPath(filepath);
        const SourceFile* file = Find(debugpath);
        if (!file) return std::nullopt;
        return SanitizeUtf8(file->Read());
    }

    // How messages name the module of a debug path.
    std::string Shown(const std::string& debugpath) const {
        const SourceFile* file = Find(debugpath);
        return file ? file->shown : debugpath;
    }

private:
    const SourceFile* Find(const std::string& fullPath) const {
        const auto found = byPath.find(ToLower(fullPath));
        return found == byPath.end() ? nullptr : found->second;
    }

    // Only for its rules: it reads nothing here.
    const JSLoader client{scriptFolder, scriptExtension};
    std::unordered_map<std::string, const SourceFile*> byPath;
};

bool IsModule(const SourceFile& file) {
    if (file.compiledIn) return true;  // the start-up modules of the bridge
    const std::filesystem::path extension = file.file.extension();
    return extension == ".js" || extension == ".mjs";
}

}  // namespace

void CheckScripts(const Game& game) {
    PublishedModules modules(game.packages);
    std::vector<std::string> names;
    for (const auto& [key, package] : game.packages) {
        if (package.kind != Package::Scripts) continue;
        for (const SourceFile& file : package.files) {
            // As a script names it, from the root of the scripts.
            if (IsModule(file)) names.push_back(file.path.substr(std::string_view(scriptFolder).size() + 1));
        }
    }
    const std::optional<ModuleFault> fault = CheckModules(modules, names);
    if (!fault) return;
    const std::string place = fault->line > 0 ? fmt::format(":{}", fault->line) : "";
    throw ContentError(modules.Shown(fault->module) + place, fault->message);
}

}  // namespace veltrane::pack

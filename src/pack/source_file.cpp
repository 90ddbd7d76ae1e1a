#include "pack/source_file.h"

#include <algorithm>
#include <unordered_map>

#include "base/files.h"
#include "base/text.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"
#include "script/startup_modules.h"

namespace veltrane::pack {

namespace fs = std::filesystem;

std::string SourceFile::Read() const { return compiledIn ? std::string(*compiledIn) : ReadFile(file); }

uintmax_t SourceFile::Size() const { return compiledIn ? compiledIn->size() : fs::file_size(file); }

std::vector<SourceFile> ListFiles(const fs::path& gameFolder, const std::string& folder) {
    const fs::path root = gameFolder / folder;
    std::vector<SourceFile> files;
    if (!fs::exists(fs::symlink_status(root))) return files;

    fs::recursive_directory_iterator entry(root, fs::directory_options::follow_directory_symlink);
    for (; entry != fs::end(entry); ++entry) {
        if (entry->path().filename().native().starts_with('.')) {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_directory()) continue;
        const std::string path = entry->path().lexically_relative(root);
        const std::string shown = folder + "/" + path;
        if (!entry->is_regular_file()) throw ContentError(shown, "neither a file nor a link to one");
        if (SanitizeUtf8(path) != path) throw ContentError(shown, "the name is not UTF-8");
        if (entry->file_size() > maxBundleEntrySize) throw ContentError(shown, "too large");
        files.push_back({path, shown, entry->path()});
    }
    std::ranges::sort(files, {}, &SourceFile::path);
    return files;
}

std::vector<SourceFile> ListModules(const fs::path& gameFolder, const std::string& extension) {
    std::vector<SourceFile> files = ListFiles(gameFolder, "scripts");
    for (const StartupModule& module : StartupModules()) {
        const std::string name(module.name);
        files.push_back({name, "the start-up module " + name, {}, module.source});
    }

    std::vector<SourceFile> modules;
    for (SourceFile& file : files) {
        const fs::path own = fs::path(file.path).extension();
        const bool isCode = own == ".js" || own == ".mjs" || own == ".cjs";
        if (isCode) file.path = fs::path(file.path).replace_extension(extension);
        if (isCode || own == ".json") modules.push_back(std::move(file));
    }
    CheckDistinct(modules);
    return modules;
}

void CheckDistinct(const std::vector<SourceFile>& files) {
    std::unordered_map<std::string, const SourceFile*> seen;
    for (const SourceFile& file : files) {
        const auto [other, isNew] = seen.emplace(ToLower(file.path), &file);
        if (isNew) continue;
        const std::string fault =
            other->second->path == file.path ? "would take the place of " : "differs only in case from ";
        throw ContentError(file.shown, fault + other->second->shown);
    }
}

}  // namespace veltrane::pack

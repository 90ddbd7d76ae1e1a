#include "pack/source_file.h"

#include <fmt/format.h>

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

namespace {

// A folder on the way down, as the file system knows it, so that a link back to it is seen.
struct Visited {
    fs::path real;
    std::string shown;
    bool isLink;
};

class FolderWalk {
public:
    FolderWalk(const fs::path& root, const std::string& folder) : root(root), folder(folder) {}

    std::vector<SourceFile> List() {
        std::error_code problem;
        if (!fs::exists(fs::symlink_status(root, problem))) return {};
        Enter(root, folder, false);
        std::ranges::sort(files, {}, &SourceFile::path);
        return std::move(files);
    }

private:
    void Enter(const fs::path& directory, const std::string& shown, bool isLink) {
        std::error_code problem;
        fs::path real = fs::canonical(directory, problem);
        if (problem) throw ContentError(shown, problem.message());
        // A link that leads back up would give the same files again and again, without end.
        if (std::ranges::any_of(path, [&](const Visited& above) { return above.real == real; })) {
            const auto link = std::ranges::find_if(path.rbegin(), path.rend(), &Visited::isLink);
            throw ContentError(isLink || link == path.rend() ? shown : link->shown,
                               "this link leads back into a folder that holds it");
        }
        path.push_back({std::move(real), shown, isLink});
        fs::directory_iterator entries(directory, problem);
        for (; !problem && entries != fs::end(entries); entries.increment(problem)) Add(*entries);
        if (problem) throw ContentError(shown, problem.message());
        path.pop_back();
    }

    void Add(const fs::directory_entry& entry) {
        const std::string name = entry.path().filename();
        if (name.starts_with('.')) return;
        const std::string relative = entry.path().lexically_relative(root);
        const std::string shown = folder + "/" + relative;
        std::error_code problem;
        const fs::file_status status = entry.status(problem);
        if (status.type() == fs::file_type::none) throw ContentError(shown, problem.message());
        if (fs::is_directory(status)) return Enter(entry.path(), shown, entry.is_symlink(problem));
        if (!fs::is_regular_file(status)) throw ContentError(shown, "neither a file nor a link to one");
        if (SanitizeUtf8(relative) != relative) throw ContentError(shown, "the name is not UTF-8");
        if (fs::file_size(entry.path()) > maxBundleEntrySize) throw ContentError(shown, "too large");
        files.push_back({relative, shown, entry.path()});
    }

    const fs::path root;
    const std::string folder;
    std::vector<Visited> path;
    std::vector<SourceFile> files;
};

}  // namespace

std::vector<SourceFile> ListFiles(const fs::path& gameFolder, const std::string& folder) {
    return FolderWalk(gameFolder / folder, folder).List();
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
    CheckDistinct(
        modules,
        "as the client knows a module by its path without the extension, so that files of one name "
        "with .js, .mjs or .cjs are one module to it; keep the one that the game loads and take the "
        "others out of scripts/");
    return modules;
}

void CheckDistinct(const std::vector<SourceFile>& files, std::string_view whySame) {
    std::unordered_map<std::string, const SourceFile*> seen;
    for (const SourceFile& file : files) {
        const auto [other, isNew] = seen.emplace(ToLower(file.path), &file);
        if (isNew) continue;
        if (other->second->path != file.path)
            throw ContentError(file.shown, "differs only in case from " + other->second->shown);
        std::string fault = "would take the place of " + other->second->shown;
        if (!whySame.empty()) fault += fmt::format(", {}", whySame);
        throw ContentError(file.shown, fault);
    }
}

}  // namespace veltrane::pack

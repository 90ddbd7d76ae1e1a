#include "pack/published_modules.h"

#include "base/text.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::pack {

PublishedModules::PublishedModules(const Packages& packages) : client(scriptFolder, scriptExtension) {
    for (const auto& [key, package] : packages) {
        if (package.kind != Package::Scripts) continue;
        for (const SourceFile& file : package.files) byPath.emplace(ToLower(file.path), &file);
    }
}

std::optional<std::string> PublishedModules::ReadFile(const std::string& filepath, std::string& debugpath) {
    debugpath = GetFullPath(filepath);
    const SourceFile* file = Find(debugpath);
    if (!file) return std::nullopt;
    return SanitizeUtf8(file->Read());
}

std::string PublishedModules::Shown(const std::string& debugpath) const {
    const SourceFile* file = Find(debugpath);
    return file ? file->shown : debugpath;
}

const SourceFile* PublishedModules::Find(const std::string& fullPath) const {
    const auto found = byPath.find(ToLower(fullPath));
    return found == byPath.end() ? nullptr : found->second;
}

}  // namespace veltrane::pack

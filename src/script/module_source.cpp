#include "script/module_source.h"

#include <filesystem>

#include "base/files.h"
#include "base/text.h"

namespace veltrane {

std::optional<std::string> ResolveModuleName(std::string_view specifier, std::string_view referrer) {
    const bool isRelative = specifier.starts_with("./") || specifier.starts_with("../");
    const auto folder = std::filesystem::path(isRelative ? referrer : "").parent_path();
    std::string name = (folder / specifier).lexically_normal().relative_path().string();
    if (name.empty() || !StaysInsideFolder(name)) return std::nullopt;
    return name;
}

std::optional<ModuleSource> FindModule(ModuleLoader& loader, std::string_view specifier,
                                       std::string_view referrer) {
    std::optional<std::string> name = ResolveModuleName(specifier, referrer);
    if (!name) return std::nullopt;
    const std::string index = (std::filesystem::path(*name) / "index").string();
    if (!loader.FileExists(*name) && loader.FileExists(index)) name = index;
    ModuleSource source{*name};
    const std::optional<std::string> text = loader.ReadFile(source.name, source.path);
    if (!text) return std::nullopt;
    source.text = WithoutByteOrderMark(*text);
    return source;
}

}  // namespace veltrane

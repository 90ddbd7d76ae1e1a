/*
 * Turns import specifiers into names under the script root and loads the module text behind them.
 * ResolveModuleName works on the names alone, FindModuleName then asks the loader which file
 * exists, and FindModule reads it; a failure at any of these steps comes out as nullopt.
 */
#include "script/module_source.h"

#include <filesystem>

#include "base/files.h"
#include "base/text.h"

namespace veltrane {

std::optional<std::string> ResolveModuleName(std::string_view specifier, std::string_view referrer) {
    const bool isRelative = specifier.starts_with("./") || specifier.starts_with("../");
    // From "ui/a.js", "../b.js" gives "ui/../b.js" and so "b.js", while "lib/c.js" starts at the
    // root because its referrer counts as empty.
    const auto folder = std::filesystem::path(isRelative ? referrer : "").parent_path();
    std::string name = (folder / specifier).lexically_normal().relative_path().string();
    if (name.empty() || !StaysInsideFolder(name)) return std::nullopt;
    return name;
}

std::optional<std::string> FindModuleName(ModuleLoader& loader, std::string_view specifier,
                                          std::string_view referrer) {
    std::optional<std::string> name = ResolveModuleName(specifier, referrer);
    // An exact name wins over a folder's index: "ui" is tried first, then "ui/index".
    if (!name || loader.FileExists(*name)) return name;
    std::string index = (std::filesystem::path(*name) / "index").string();
    if (loader.FileExists(index)) return index;
    return std::nullopt;
}

std::optional<ModuleSource> FindModule(ModuleLoader& loader, std::string_view specifier,
                                       std::string_view referrer) {
    const std::optional<std::string> name = FindModuleName(loader, specifier, referrer);
    if (!name) return std::nullopt;
    ModuleSource source{*name};
    const std::optional<std::string> text = loader.ReadFile(source.name, source.path);
    if (!text) return std::nullopt;
    source.text = WithoutByteOrderMark(*text);
    return source;
}

std::optional<std::string> FindEntryModule(ModuleLoader& loader, std::string_view rootScript) {
    return FindModuleName(loader, rootScript, "");
}

bool RunsAsCommonJs(std::string_view name) { return name.ends_with(".cjs"); }

std::string CommonJsFunctionText(const ModuleSource& source) {
    // A hashbang may only begin a script, and here the file is no longer at the beginning: as a comment of
    // the same length it keeps every line and column of the file.
    const bool hashbang = source.text.starts_with("#!");
    // The wrapper opens on the file's first line so that line numbers stay the same, and the
    // newline before the brace ends a line comment that the file may finish with.
    return std::string("(function (exports, require, module) {") + (hashbang ? "//" : "") +
           source.text.substr(hashbang ? 2 : 0) + "\n})\n//# sourceURL=" + source.path;
}

}  // namespace veltrane

#include "pack/script_check.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "base/error.h"
#include "base/text.h"
#include "engine/content/content_error.h"
#include "pack/published_modules.h"
#include "resources/catalogue/catalogue_file.h"
#include "script/module_check.h"
#include "script/module_source.h"

namespace veltrane::pack {
namespace {

std::string Extension(const SourceFile& file) {
    return file.compiledIn ? ".mjs" : file.file.extension().string();  // the bridge's start-up modules
}

// As a script names it, from the root of the scripts, with its own extension, which tells a `.cjs`.
std::string NameOf(const SourceFile& file) {
    return std::filesystem::path(file.path.substr(std::string_view(scriptFolder).size() + 1))
        .replace_extension(Extension(file))
        .string();
}

// `entryName` is the name that RootScript leads to, which alone tells a device whether the boot runs it as
// CommonJS.
ScriptKind KindOf(const SourceFile& file, const Game& game, const std::string& entryName) {
    const std::string extension = Extension(file);
    if (extension == ".json") return ScriptKind::Json;
    if (file.path == game.entryModule)
        return RunsAsCommonJs(entryName) ? ScriptKind::CommonJs : ScriptKind::Module;
    return extension == ".cjs" ? ScriptKind::CommonJs : ScriptKind::Module;
}

std::string Place(const std::string& shown, int line) {
    return line > 0 ? fmt::format("{}:{}", shown, line) : shown;
}

// A copied CommonJS library kept as `.js` is refused; its line says why, when that is the reason.
std::string Explained(PublishedModules& modules, const ModuleFault& fault, const Game& game) {
    const SourceFile* file = modules.Find(fault.module);
    if (!file || Extension(*file) != ".js" || !fault.message.starts_with("SyntaxError")) return fault.message;
    const ScriptToCheck asCommonJs[] = {{NameOf(*file), ScriptKind::CommonJs}};
    if (CheckModules(modules, asCommonJs)) return fault.message;
    if (file->path == game.entryModule)
        return fault.message +
               "; it compiles as CommonJS, which the boot runs only when RootScript names a .cjs: keep it "
               "as .cjs and name that in RootScript";
    return fault.message +
           "; it compiles as CommonJS, as require runs it, but every .js file is checked as a module: keep a "
           "CommonJS library as .cjs";
}

// How an import of a CommonJS file that names it without its extension, or with another, should name it.
std::string WithCommonJsExtension(std::string specifier, const SourceFile& file) {
    while (specifier.ends_with('/')) specifier.pop_back();
    const std::string stem = ToLower(file.file.stem().string());
    const std::filesystem::path last = std::filesystem::path(specifier).filename();
    if (ToLower(last.string()) == stem) return specifier + ".cjs";
    if (ToLower(last.stem().string()) == stem)
        return specifier.substr(0, specifier.size() - last.extension().string().size()) + ".cjs";
    return specifier + "/" + file.file.filename().string();  // a folder's index
}

}  // namespace

std::vector<std::string> CheckScripts(const Game& game) {
    PublishedModules modules(game.packages);
    const EntryNaming& entry = game.entryNaming;
    const std::string& entryName = entry.name;
    // Every module is stored alike, so a device tells a CommonJS entry module only by the extension that
    // RootScript names, and takes whatever a name with .cjs leads to for CommonJS.
    if (const SourceFile* file = modules.Find(entry.path); file && Extension(*file) == ".cjs") {
        if (!RunsAsCommonJs(entryName))
            throw Error(fmt::format(
                "{}: RootScript \"{}\" leads to the CommonJS file {}, which a device tells from a module "
                "only by the extension that RootScript names: write \"{}\"",
                entry.scene, entry.rootScript, file->shown, WithCommonJsExtension(entry.rootScript, *file)));
    } else if (file && RunsAsCommonJs(entryName)) {
        const std::string named = entry.rootScript.substr(0, entry.rootScript.size() - 4) + Extension(*file);
        throw Error(
            fmt::format("{}: RootScript \"{}\" leads to {}, which is no .cjs, but a device runs what a name "
                        "with .cjs leads to as CommonJS: write \"{}\"",
                        entry.scene, entry.rootScript, file->shown, named));
    }
    std::vector<ScriptToCheck> scripts;
    for (const auto& [key, package] : game.packages) {
        if (package.kind != Package::Scripts) continue;
        for (const SourceFile& file : package.files)
            scripts.push_back({NameOf(file), KindOf(file, game, entryName)});
    }

    // Clients find a module in the script bundles whatever its case, the browser build on a disk where it
    // counts.
    std::vector<std::string> warnings;
    std::set<std::string> heard;
    const auto checkCase = [&](const std::string& place, const std::string& named, const std::string& path) {
        const SourceFile* file = modules.Find(path);
        if (!file || file->path == path) return;
        const std::string line = fmt::format(
            "{}: {} differs only in case from the file {}, which the browser build, reading its scripts "
            "where case counts, would not find",
            place, named, file->shown);
        if (game.settings.browserScripts) throw Error(line);
        if (heard.insert(line).second) warnings.push_back(line);
    };
    // The boot finds the entry module as an import finds a module.
    checkCase(entry.scene, fmt::format("RootScript \"{}\"", entry.rootScript), entry.path);
    const auto onImport = [&](const ModuleImport& import) {
        // Every module is stored alike, so a device tells an imported CommonJS file only by the extension
        // that the import names.
        const SourceFile* file = modules.Find(import.path);
        if (file && Extension(*file) == ".cjs" && !RunsAsCommonJs(import.specifier)) {
            throw Error(fmt::format(
                "{}: \"{}\" leads to the CommonJS file {}, which a device tells from a module only by the "
                "extension that the import names: write \"{}\"",
                Place(modules.Shown(import.referrer), import.line), import.specifier, file->shown,
                WithCommonJsExtension(import.specifier, *file)));
        }
        checkCase(Place(modules.Shown(import.referrer), import.line), fmt::format("\"{}\"", import.specifier),
                  import.path);
    };
    const std::optional<ModuleFault> fault = CheckModules(modules, scripts, onImport);
    if (fault)
        throw ContentError(Place(modules.Shown(fault->module), fault->line),
                           Explained(modules, *fault, game));
    return warnings;
}

}  // namespace veltrane::pack

/*
 * Turns a game folder into a checked Game, or throws an error. Game::Read lists the built-in and
 * the copied files, gathers scripts and content into packages under their catalogue keys, and
 * passes the one Game object on through the checks, several of which rely on what an earlier step
 * put into it. A content file gets a package of its own, while script modules with the same bundle
 * name share one. References found between assets become package dependencies, and from these it
 * is worked out what ships.
 */
#include "pack/game.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "base/text.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"
#include "pack/asset_set.h"
#include "pack/boot_check.h"
#include "pack/dependencies.h"
#include "pack/language_documents.h"
#include "pack/script_check.h"
#include "pack/server_folder.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::pack {
namespace {

namespace fs = std::filesystem;

bool IsRaw(const SourceFile& file) { return file.path.starts_with("raw/"); }

std::vector<SourceFile> ListBuiltin(const fs::path& folder, const std::string& firstScene) {
    std::vector<SourceFile> files = ListFiles(folder, "builtin");
    CheckDistinct(files);
    const auto first = std::ranges::find(files, ToLower(firstScene),
                                         [](const SourceFile& file) { return ToLower(file.path); });
    if (first == files.end() || !IsScenePath(firstScene))
        throw ContentError("builtin/" + firstScene, "the first scene is missing");
    // Moves the first scene to the front and keeps the order of the rest: a, b, splash, c becomes
    // splash, a, b, c. The check above must come first, since first + 1 does not exist at the end
    // of the list.
    std::rotate(files.begin(), first, first + 1);
    return files;
}

std::vector<SourceFile> ListCopiedFiles(const fs::path& folder, const GameSettings& settings) {
    std::vector<SourceFile> copied;
    const auto add = [&](const std::string& target, std::vector<SourceFile> files) {
        for (SourceFile& file : files) {
            // Only path changes, to the file's place in the install; shown stays as it was for
            // messages.
            file.path = target + file.path;
            copied.push_back(std::move(file));
        }
    };
    add("streaming/", ListFiles(folder, "streaming"));
    add("java/", ListFiles(folder, "java"));
    if (settings.browserScripts) add("streaming/scripts/", ListModules(folder, ".js"));
    return copied;
}

void AddContent(Game& game, const fs::path& folder, const Progress& progress) {
    const std::vector<SourceFile> content = ListFiles(folder, "content");
    CheckDistinct(content);

    AssetSet builtinAssets;
    // Both sets are filled before the search for references starts, so a file may refer to one
    // that comes later in the list.
    AssetSet assets(&builtinAssets);
    size_t done = 0;
    const auto advance = [&] { progress("Checking", ++done, game.builtin.size() + content.size()); };
    for (const SourceFile& file : game.builtin) {
        builtinAssets.Add(file);
        advance();
    }
    for (const SourceFile& file : content) {
        if (IsScriptPath(file.path))
            throw ContentError(file.shown, "this folder's name is taken by the scripts");
        // IsRaw minds the case, so "Raw/a.bin" would otherwise pass for an asset; it is refused
        // instead.
        if (ToLower(file.path).starts_with("raw/") && !IsRaw(file))
            throw ContentError(file.shown, "the folder of raw files is spelt \"raw\"");
        if (!IsRaw(file)) assets.Add(file);
        advance();
    }

    // The paths found are not kept: built-in files form no package, so there is no entry to list
    // them in.
    for (const SourceFile& file : game.builtin) builtinAssets.FindReferences(file);
    for (const SourceFile& file : content) {
        Package& package =
            game.packages[CatalogueKey(file.path)] = {IsRaw(file) ? Package::Raw : Package::Asset, {file}};
        if (IsRaw(file)) continue;
        // CheckDependencies and MarkShipped look these keys up with at(), so a path given here
        // must be that of a packaged file.
        for (const std::string& path : assets.FindReferences(file))
            package.dependencies.insert(CatalogueKey(path));
    }
    // By now the game holds all its packages, the scripts too, because Read calls AddScripts
    // before AddContent.
    std::tie(game.entryModule, game.entryNaming) = CheckBoot(game, builtinAssets, assets);
    CheckLanguageDocuments(game, builtinAssets);
}

void AddScripts(Game& game, const fs::path& folder) {
    for (SourceFile& module : ListModules(folder, scriptExtension)) {
        module.path = fs::path(scriptFolder) / module.path;
        // The first module of a bundle creates the package, and later ones with the same bundle
        // name are added to it. The folder is put before the path first, since the bundle name is
        // made from the full path.
        Package& package = game.packages[CatalogueKey(ScriptBundleName(module.path))];
        package.kind = Package::Scripts;
        package.files.push_back(std::move(module));
    }
}

// Clients keep each file under its path, and the server under its catalogue key with the hash put in. Both
// keep files of their own beside them, which a download or an upload must neither replace nor turn into a
// folder.
void CheckNames(const Packages& packages) {
    constexpr char rename[] = "give the file or its folder another name";
    for (const auto& [key, package] : packages) {
        if (const auto own = AssetCaching::FindOwnFileOnTheWay(key))
            throw ContentError(package.files.front().shown, fmt::format("{}; {}", own->Describe(), rename));
        if (const auto own = ServerFolder::FindOwnFileOnTheWay(key)) {
            throw ContentError(package.files.front().shown,
                               fmt::format("in the server folder it would take the place of its own {}, or "
                                           "pass through it; {}",
                                           *own, rename));
        }
        for (const SourceFile& file : package.files) {
            try {
                // The result is dropped; what counts is whether the call throws. The error is then
                // replaced by one that names the source file.
                AssetCaching::GetCachePath(file.path);  // the client's own check
            } catch (const Error&) {
                throw ContentError(file.shown,
                                   "clients would refuse this name, which could lead out of their folder");
            }
        }
        // Any hash will do: they all have ten digits.
        for (const std::string& name : Split(AppendHash(key, ShortMd5("")), '/')) {
            // The limit holds for each part between slashes, in bytes and with the hash put in,
            // not for the path as a whole.
            if (name.size() > maxNameLength) {
                throw ContentError(
                    package.files.front().shown,
                    fmt::format("the name is too long: on the server it takes {} bytes, more than {}",
                                name.size(), maxNameLength));
            }
        }
    }
}

// Devices refuse a catalogue whose paths their cache cannot hold side by side, so it is checked by the
// client's own reader before anything is written. What it looks at is the entries' names, which do not wait
// for their content: the same names go to the server and to the install.
void CheckCatalogue(const Packages& packages) {
    std::vector<CatalogueEntry> entries;
    for (const auto& [key, package] : packages) {
        entries.push_back({.url = key,
                           .raw = package.kind == Package::Raw,
                           .dependencies = {package.dependencies.begin(), package.dependencies.end()}});
    }
    try {
        // The catalogue is written and read back in memory, only to see whether the reader refuses
        // it. CheckDependencies has run before, so no entry has more dependencies than the
        // catalogue can hold.
        ReadCatalogueEntries(BundleCatalog::Write(entries));
    } catch (const RefusedCatalogue& refusal) {
        std::vector<std::string> files;
        for (const std::string& key : refusal.keys) files.push_back(packages.at(key).files.front().shown);
        throw Error(fmt::format("{}: devices would refuse the catalogue, as {}; give {} another name",
                                fmt::join(files, " and "), refusal.what(),
                                files.size() > 1 ? "one of them" : "it"));
    }
}

// Clients refuse a bundle whose files unpack to more than maxBundleSize, so such a game is refused here
// before anything is written, rather than by the writer halfway through a pack.
void CheckBundleSizes(const Game& game) {
    const auto check = [](const std::vector<SourceFile>& files, std::string_view bundle) {
        uintmax_t total = 0;
        for (const SourceFile& file : files) {
            total += file.Size();
            // Tested after each file, so that the error names the one that goes over. With a limit
            // of 100 and files of 60, 40 and 1, the first two reach exactly 100 and pass, and the
            // third is named.
            if (total > maxBundleSize) {
                throw ContentError(file.shown,
                                   fmt::format("with the files before it, {} would unpack to more "
                                               "than {} MiB, which clients refuse",
                                               bundle, maxBundleSize >> 20));
            }
        }
    };
    check(game.builtin, "the install's builtin.ab");
    for (const auto& [key, package] : game.packages) {
        // Raw packages are left out, as the limit is one on bundles.
        if (package.kind != Package::Raw) check(package.files, key);
    }
}

// Files that are copied share the streaming folder with what the tool puts there.
void CheckInstallPaths(const Game& game) {
    std::vector<SourceFile> files;
    for (const std::string name : {catalogueFileName, shippedListFileName, channelFileName})
        files.push_back({"streaming/" + name, "the tool's own " + name});
    for (const auto& [key, package] : game.packages) {
        // Relies on MarkShipped having run: packages that do not ship take no place in the
        // install. A shipped package with the key "a/b" clashes with a copied file
        // "streaming/a/b".
        if (package.ships) files.push_back({"streaming/" + key, package.files.front().shown});
    }
    files.insert(files.end(), game.copiedFiles.begin(), game.copiedFiles.end());
    CheckDistinct(files);
}

}  // namespace

Game Game::Read(const fs::path& folder, const Progress& progress) {
    Game game{GameSettings::Read(folder)};
    game.builtin = ListBuiltin(folder, game.settings.firstScene);
    game.copiedFiles = ListCopiedFiles(folder, game.settings);
    AddScripts(game, folder);
    AddContent(game, folder, progress);
    CheckNames(game.packages);
    CheckBundleSizes(game);
    CheckDependencies(game.packages);
    CheckCatalogue(game.packages);
    // Held back in a variable of its own, since the warnings about boot files are assigned to
    // game.warnings below and would replace it. Those need the ships flags, so they can only come
    // after MarkShipped.
    std::vector<std::string> scriptWarnings = CheckScripts(game);
    MarkShipped(game.packages, game.settings.ship);
    game.warnings = UnshippedBootFiles(game);
    game.warnings.insert(game.warnings.end(), scriptWarnings.begin(), scriptWarnings.end());
    CheckInstallPaths(game);
    return game;
}

}  // namespace veltrane::pack

#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pack/game_settings.h"
#include "pack/progress.h"
#include "pack/source_file.h"

namespace veltrane::pack {

// What becomes one entry of the catalogue.
struct Package {
    enum Kind { Asset, Scripts, Raw };

    Kind kind = Asset;
    std::vector<SourceFile> files;       // more than one only for scripts
    std::set<std::string> dependencies;  // catalogue keys
    bool ships = false;
};

using Packages = std::map<std::string, Package>;  // by catalogue key

// How the boot scene names the module that the boot runs.
struct EntryNaming {
    std::string rootScript;  // as RootScript gives it
    std::string name;        // the module's name that RootScript leads to (FindEntryModule)
    std::string path;        // the path that the client makes of that, in the case that RootScript spells
    std::string scene;       // the boot scene, as messages name it
};

// A game folder that has passed every check.
struct Game {
    // Writes nothing. Throws an Error that names the faulty file.
    static Game Read(const std::filesystem::path& folder, const Progress& progress);

    GameSettings settings;
    Packages packages;
    std::vector<SourceFile> builtin;      // the first scene first
    std::vector<SourceFile> copiedFiles;  // with their paths in the install
    std::string entryModule;              // the path of the module that the boot runs
    EntryNaming entryNaming;
    std::vector<std::string> warnings;  // what the person who packs should hear of
};

}  // namespace veltrane::pack

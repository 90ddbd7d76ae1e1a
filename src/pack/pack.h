#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/progress.h"

namespace veltrane::pack {

struct Options {
    std::filesystem::path game;
    std::filesystem::path server;
    std::filesystem::path install;  // none is written when it is empty
    int32_t version = 1;
    bool preview = false;
};

struct Summary {
    struct Amount {
        size_t files = 0;
        uint64_t bytes = 0;
    };

    // Several lines, for the person who packs.
    std::string ToString() const;

    int32_t version = 0;
    std::optional<int32_t> earlierVersion;  // what the same clients were told of before
    bool earlierUnreadable = false;         // they were told of something that is not a version
    Amount all;
    Amount shipped;
    Amount toDownload;  // by a client that has all of the earlier version
    // Catalogue keys.
    std::vector<std::string> added;
    std::vector<std::string> changed;
    std::vector<std::string> removed;
    std::vector<std::string> warnings;
};

// A version as the person who packs gives it. Throws unless it is a number that the tool publishes.
int32_t ParseVersion(std::string_view text);
void CheckVersion(int32_t version);

// Turns a game folder into a version on the server and, if asked, an install; docs/content.md has the
// details. A faulty game throws before anything is written. Layouts are checked against the classes that are
// linked into the program.
Summary Pack(const Options& options, const Progress& progress = nullptr);

}  // namespace veltrane::pack

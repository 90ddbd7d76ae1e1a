#pragma once

#include <fmt/format.h>

#include "base/files.h"
#include "resources/catalogue/catalogue_file.h"
#include "support/game/tiny_game.h"

namespace veltrane::test {

// Updates of the tiny game, played with file_faults.cpp preloaded.
class DisturbedUpdate : public TinyGame {
protected:
    // Headless, on a data folder of its own. `faults` are that library's settings, as "NAME=value".
    ChildProcess StartWith(const std::filesystem::path& cache, const Arguments& faults = {}) const {
        Arguments command{"env", "LD_PRELOAD=" FILE_FAULTS_LIBRARY, "ASAN_OPTIONS=verify_asan_link_order=0",
                          "FAULT_FOLDER=" + weakly_canonical(cache).string()};
        for (const Arguments& more : {faults, Command({"--headless", "--data", cache})})
            command.insert(command.end(), more.begin(), more.end());
        return ChildProcess(command);
    }

    static std::vector<CatalogueEntry> ReadCatalogue(const std::filesystem::path& cache) {
        const auto file = cache / catalogueFileName;
        return exists(file) ? BundleCatalog::Read(ReadFile(file)).value() : std::vector<CatalogueEntry>();
    }

    // What must hold whenever the client has ended, in whatever way.
    static void ExpectFlaggedFilesAreWhole(const std::filesystem::path& cache) {
        for (const CatalogueEntry& entry : ReadCatalogue(cache)) {
            if (!entry.downloaded) continue;
            EXPECT_EQ(ShortMd5(ReadFile(cache / entry.url)), entry.hashCode) << entry.url;
        }
    }

    // The client runs that version's scripts, and leaves all of its raw files in the cache.
    static void ExpectRecovery(ChildProcess& client, const std::filesystem::path& cache, int version) {
        ASSERT_EQ(client.Wait(), 0) << client.GetOutput() << client.GetErrors();
        EXPECT_THAT(client.GetOutput(), testing::HasSubstr(fmt::format("entry module: hello {},", version)));
        ExpectFlaggedFilesAreWhole(cache);
        for (const CatalogueEntry& entry : ReadCatalogue(cache))
            EXPECT_TRUE(entry.downloaded || !entry.raw) << entry.url;
        for (const auto& file : std::filesystem::recursive_directory_iterator(cache))
            EXPECT_NE(file.path().extension(), ".~writing") << file.path();
    }
};

}  // namespace veltrane::test

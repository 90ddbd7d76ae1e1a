// veltrane-tool pack as a game team's CI runs it: several jobs at once, and games with faults.

#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "base/files.h"
#include "base/text.h"
#include "resources/catalogue/catalogue_file.h"
#include "support/process/child_process.h"

namespace veltrane::test {
namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

struct Pack : testing::Test {
    // A copy of the tiny game whose raw files say `mark`, many of them, so that a pack takes a while.
    fs::path Game(const std::string& name, const std::string& mark) const {
        const fs::path game = folder / name;
        fs::copy("tests/e2e/game", game, fs::copy_options::recursive);
        for (int file = 0; file < 100; ++file)
            WriteFile(game / fmt::format("content/raw/many/{}.txt", file), mark);
        WriteFile(game / "content/raw/mark.txt", mark);
        return game;
    }

    static ChildProcess Start(const fs::path& game, const fs::path& published, int version) {
        return ChildProcess({TOOL_PROGRAM, "pack", game, "--version", std::to_string(version), "--server",
                             published / "server", "--install", published / "install"});
    }

    static void Run(const fs::path& game, const fs::path& published, int version) {
        ChildProcess tool = Start(game, published, version);
        ASSERT_EQ(tool.Wait(), 0) << tool.GetErrors();
    }

    // Every file below the folder, with its content.
    static std::map<fs::path, std::string> Snapshot(const fs::path& root) {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            files[entry.path()] = entry.is_directory() ? "" : ReadFile(entry.path());
        return files;
    }

    // Version 3 is one game's in every file that tells of it, on the server and in the install.
    static void ExpectVersion3Of(const fs::path& published, const std::string& mark) {
        const fs::path assets = published / "server/assets/android";
        EXPECT_EQ(ReadFile(assets / "version.txt"), "3");
        const std::string catalogue = ReadFile(assets / "assetbundleconfiglist_3.ab");
        EXPECT_THAT(ReadFile(assets / "vconfig_3.json"),
                    StartsWith(fmt::format(R"({{"hashCode":"{}","size":{},)", ShortMd5(catalogue),
                                           catalogue.size())));
        for (const CatalogueEntry& entry : BundleCatalog::Read(LzmaPack::Unpack(catalogue)).value()) {
            if (!entry.url.starts_with("raw/m")) continue;
            EXPECT_EQ(ReadFile(assets / AppendHash(entry.url, entry.hashCode)), mark) << entry.url;
        }
        const fs::path streaming = published / "install/streaming";
        EXPECT_EQ(ReadFile(streaming / catalogueFileName), catalogue);
        EXPECT_EQ(ShippedList::Read(ReadFile(streaming / shippedListFileName)).version, 3);
    }

    TemporaryFolder folder;
};

TEST_F(Pack, TwoPacksIntoOneServerTakeTurns) {
    const fs::path a = Game("a", "A"), b = Game("b", "B");
    const fs::path start = folder / "start";
    Run(a, start, 1);
    Run(a, start, 2);

    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        const fs::path published = folder / fmt::format("trial{}", trial);
        fs::copy(start, published, fs::copy_options::recursive);
        ChildProcess first = Start(a, published, 3), second = Start(b, published, 3);
        const int statuses[] = {first.Wait(), second.Wait()};
        ASSERT_THAT(statuses, testing::UnorderedElementsAre(0, 1)) << first.GetErrors() << second.GetErrors();
        ChildProcess& refused = statuses[0] == 1 ? first : second;
        EXPECT_EQ(refused.GetErrors(),
                  "veltrane-tool: version 3 already holds other content on this server; publish this as "
                  "version 4\n");
        ExpectVersion3Of(published, statuses[0] == 0 ? "A" : "B");
    }
}

TEST_F(Pack, TheSameGamePackedTwiceAtOnceIsPublishedOnce) {
    const fs::path a = Game("a", "A");
    const fs::path start = folder / "start";
    Run(a, start, 1);
    Run(a, start, 2);

    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        const fs::path published = folder / fmt::format("trial{}", trial);
        fs::copy(start, published, fs::copy_options::recursive);
        ChildProcess first = Start(a, published, 3), second = Start(a, published, 3);
        EXPECT_EQ(first.Wait(), 0) << first.GetErrors();
        EXPECT_EQ(second.Wait(), 0) << second.GetErrors();
        ExpectVersion3Of(published, "A");
    }
}

}  // namespace
}  // namespace veltrane::test

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <map>

#include "base/text.h"
#include "disturbed_update.h"

namespace veltrane::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// What a file or a folder holds, without following a link: every name with its content, a link with its
// target.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> found;
    if (is_regular_file(folder)) return {{"", ReadFile(folder)}};
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) {
            found[name] = "-> " + read_symlink(entry.path()).string();
        } else {
            found[name] = entry.is_regular_file() ? ReadFile(entry.path()) : "(folder)";
        }
    }
    return found;
}

// A data folder into which something else has put links to what lies outside it: the client must neither
// read, write nor remove anything out there through them, and must still reach the game with the next
// release.
class PlantedLinks : public DisturbedUpdate {
protected:
    PlantedLinks() {
        Write("content/raw/level.txt", "level of release 1");
        Write("content/raw/notes.txt", "notes");
        // Reads what it keeps, so that a link in the way could hand it other bytes, and writes a preference.
        Write("scripts/root.js", R"(import { greeting } from "./lib/greeting.js";
const { AssetPriority, ResLoader } = Native;
const { Application, Preferences } = Native.Engine;
console.log(`entry module: ${greeting},`);
const files = ["raw/level.txt", "raw/notes.txt"];
ResLoader.BeginAssetRequest(ResLoader.CreateAssetsRequest(AssetPriority.High1, files), (request) => {
  if (request.error) return Application.Quit(1);
  for (const file of files)
    console.log(`${file.slice(4, -4)}: ${String.fromCharCode(...ResLoader.LoadAsset(file).bytes)}.`);
  Preferences.SetInt("played", Preferences.GetInt("played", 0) + 1);
  Preferences.Save();
  Application.Quit(0);
});
)");
    }

    void PublishNext() {
        ++version;
        Replace("scripts/lib/greeting.js", fmt::format("hello {}", version - 1),
                fmt::format("hello {}", version));
        Write("content/raw/level.txt", fmt::format("level of release {}", version));
        Publish();
    }

    // Reaches the game, and the scripts get the raw files as the release has them. Gives the log.
    std::string PlayOn(const fs::path& device) {
        ChildProcess client = Start({"--data", device.string()});
        EXPECT_EQ(client.Wait(), 0) << client.GetOutput() << client.GetErrors();
        EXPECT_THAT(client.GetOutput(), HasSubstr(fmt::format("entry module: hello {},", version)));
        EXPECT_THAT(client.GetOutput(), HasSubstr(fmt::format("level: level of release {}.", version)));
        EXPECT_THAT(client.GetOutput(), HasSubstr("notes: notes."));
        return client.GetOutput();
    }

    int version = 1;
};

TEST_F(PlantedLinks, AreTakenAwayAndNeverFollowed) {
    // Outside stands a file or a folder that looks like what the client keeps at that name (a copy of it), or
    // one that holds something else, which the scripts must not be handed.
    enum Outside { OtherFile, CopiedFile, Folder };
    const std::pair<const char*, Outside> cases[] = {
        {"raw/level.txt.~writing", OtherFile},
        {"raw/level.txt", OtherFile},
        {"raw", Folder},
        {"assetbundleconfiglist.ab.~writing", OtherFile},
        {"version.txt.~writing", OtherFile},
        {"assetbundleconfiglist.ab", CopiedFile},
        {"version.txt", CopiedFile},
        {"preferences.json", CopiedFile},
        {"preferences.json.~writing", OtherFile},
        {"raw/level.txt.~writing", Folder},
        {"tsbytes", Folder},
    };
    Ship();
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto [at, kind] = cases[index];
        SCOPED_TRACE(fmt::format("a link at {}", at));
        const fs::path device = folder / fmt::format("device{}", index);
        const fs::path outside = folder / fmt::format("outside{}", index);
        PlayOn(device);

        const fs::path planted = device / at;
        if (kind == Folder) {
            if (is_directory(planted)) copy(planted, outside, fs::copy_options::recursive);
            WriteFile(outside / "level.txt", "kept outside");
            WriteFile(outside / "level.txt.~writing/inside.txt", "kept outside");
        } else {
            WriteFile(outside, kind == CopiedFile ? ReadFile(planted) : "kept outside");
        }
        const auto before = Snapshot(outside);
        fs::remove_all(planted);
        fs::create_symlink(outside, planted);

        PlayOn(device);
        PublishNext();
        PlayOn(device);
        PlayOn(device);

        EXPECT_EQ(Snapshot(outside), before);
        for (const auto& [name, content] : Snapshot(device))
            EXPECT_FALSE(content.starts_with("-> ")) << name << " is a link still";
        ExpectFlaggedFilesAreWhole(device);
    }
}

// Where the client keeps a file, something else has put what is no file of the client's: something that
// would block a read or never end, a folder, or a file larger than the client ever writes there. Each is
// taken away with one line, and the start goes on as if the file were missing or damaged.
TEST_F(PlantedLinks, WhatIsNoFileOfTheClientsIsTakenAway) {
    enum Planted { Fifo, Socket, Device, Folder, Huge };
    const std::pair<const char*, Planted> cases[] = {
        {"version.txt", Fifo},           {"preferences.json", Fifo},
        {"tsbytes/root.bytes.ab", Fifo}, {"i18n/en.json.ab", Fifo},
        {"raw/level.txt", Fifo},         {"assetbundleconfiglist.ab", Fifo},
        {"version.txt", Device},         {"preferences.json", Device},
        {"raw/level.txt", Socket},       {"raw/level.txt", Folder},
        {"preferences.json", Folder},    {"preferences.json.~writing", Folder},
        {"version.txt", Folder},         {"version.txt", Huge},
        {"preferences.json", Huge},      {"assetbundleconfiglist.ab", Huge},
        {"raw/level.txt", Huge},
    };
    Ship();
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto [at, kind] = cases[index];
        SCOPED_TRACE(fmt::format("case {} at {}", index, at));
        const fs::path device = folder / fmt::format("device{}", index);
        PlayOn(device);

        const fs::path planted = device / at;
        fs::remove_all(planted);
        if (kind == Fifo) {
            ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
        } else if (kind == Device) {
            // Only where the tests may make one.
            if (mknod(planted.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0) continue;
        } else if (kind == Socket) {
            sockaddr_un address{.sun_family = AF_UNIX};
            ASSERT_LT(planted.string().size(), sizeof address.sun_path);
            planted.string().copy(address.sun_path, sizeof address.sun_path - 1);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            close(socket);
        } else if (kind == Folder) {
            WriteFile(planted / "inside.txt", "planted");
        } else {
            WriteFile(planted, "");
            fs::resize_file(planted, 3ull << 30);  // sparse
        }

        const std::string log = PlayOn(device);
        const auto namesIt = [&](const std::string& line) {
            return line.find(at) != line.npos && line.find("is taken away") != line.npos;
        };
        // What stands under a temporary name goes without a word, as a link there does.
        const bool isTemporary = std::string_view(at).ends_with(".~writing");
        EXPECT_EQ(std::ranges::count_if(Split(log, '\n'), namesIt), isTemporary ? 0 : 1) << log;
        EXPECT_TRUE(!exists(symlink_status(planted)) ||
                    (is_regular_file(symlink_status(planted)) && file_size(planted) < (1u << 20)));
        PublishNext();
        EXPECT_THAT(PlayOn(device), Not(HasSubstr("is taken away")));
        ExpectFlaggedFilesAreWhole(device);
    }
}

// A cached file has gone, as a storage cleaner or a partial restore leaves it, or something else stands where
// a folder of the cache must be. The request that needs the files fetches them again, with one line that
// names what was taken away, or what is missing, and how many files that were in it are fetched again.
TEST_F(PlantedLinks, WhatStandsInPlaceOfACachedFolderIsTakenAwayAndTheFilesFetchedAgain) {
    enum Planted { Nothing, Link, File, Fifo };
    // Besides the two raw files of the fixture, and as many below a folder of their own, so that a place that
    // is gone holds files at more than one depth.
    constexpr int extra = 12;
    const std::string inRaw = fmt::format("{} files that the catalogue has as downloaded", extra * 2 + 2);
    const std::string inScripts = "3 files that the catalogue has as downloaded";
    const std::tuple<const char*, Planted, std::string> cases[] = {
        {"raw/notes.txt", Nothing,
         "raw/notes.txt, which the catalogue has as downloaded, is missing from the cache, and is fetched "
         "again"},
        {"raw/more/deeper", Nothing,
         fmt::format(
             "the folder raw/more/deeper is missing from the cache, and the {} files that the catalogue "
             "has as downloaded below it are fetched again",
             extra)},
        {"raw", Nothing,
         fmt::format("the folder raw is missing from the cache, and the {} below it are fetched again",
                     inRaw)},
        {"raw", Link,
         fmt::format("a link stood in the cache at raw, in place of the folder of {}, and is taken away; "
                     "they are fetched again",
                     inRaw)},
        {"raw", File,
         fmt::format(
             "a file of 5 bytes stood in the cache at raw, in place of the folder of {}, and is taken "
             "away; they are fetched again",
             inRaw)},
        {"raw", Fifo,
         fmt::format(
             "a FIFO stood in the cache at raw, in place of the folder of {}, and is taken away; they "
             "are fetched again",
             inRaw)},
        {"tsbytes", Nothing,
         fmt::format("the folder tsbytes is missing from the cache, and the {} below it are fetched again",
                     inScripts)},
        {"tsbytes", Link,
         fmt::format("a link stood in the cache at tsbytes, in place of the folder of {}, and is taken away; "
                     "they are fetched again",
                     inScripts)},
        {"tsbytes", File,
         fmt::format("a file of 5 bytes stood in the cache at tsbytes, in place of the folder of {}, and is "
                     "taken away; they are fetched again",
                     inScripts)},
    };
    std::string paths = R"(["raw/level.txt", "raw/notes.txt")";
    for (int index = 0; index < extra; ++index) {
        for (const char* folder : {"more", "more/deeper"}) {
            const std::string path = fmt::format("raw/{}/{}.txt", folder, index);
            Write("content/" + path, path);
            paths += fmt::format(R"(, "{}")", path);
        }
    }
    Replace("scripts/root.js", R"(const files = ["raw/level.txt", "raw/notes.txt"];)",
            "const files = " + paths + "];");
    Ship();
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [at, kind, line] = cases[index];
        SCOPED_TRACE(fmt::format("case {} at {}", index, at));
        const fs::path device = folder / fmt::format("device{}", index);
        PlayOn(device);
        TakeDownloads();

        const fs::path planted = device / at;
        const auto expected = Snapshot(planted);
        fs::remove_all(planted);
        if (kind == Link) {
            fs::create_symlink(folder / "nowhere", planted);
        } else if (kind == File) {
            WriteFile(planted, "a cat");
        } else if (kind == Fifo) {
            ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
        }

        // That line alone names what went: no line for each file, and none without its kind.
        const std::string log = PlayOn(device);
        EXPECT_EQ(CountOf(log, line), 1u) << log;
        EXPECT_EQ(CountOf(log, "which the catalogue has as downloaded"),
                  std::string_view(at) == "raw/notes.txt")
            << log;
        EXPECT_THAT(log, AllOf(Not(HasSubstr("failed")), Not(HasSubstr("cannot")))) << log;
        if (!exists(planted)) {
            ADD_FAILURE() << at << " is not fetched again";
            continue;
        }
        EXPECT_EQ(Snapshot(planted), expected);
        EXPECT_EQ(TakeDownloads().size(), std::ranges::count_if(expected, [](const auto& file) {
                      return file.second != "(folder)";
                  }));
        ExpectFlaggedFilesAreWhole(device);
    }
}

// The catalogue has been swapped for a hard link to a file outside, which an in-place write of a flag byte
// would change.
TEST_F(PlantedLinks, AHardLinkIsNotWrittenThrough) {
    Ship();
    PlayOn(data);
    std::vector<CatalogueEntry> entries = ReadCatalogue(data);
    std::ranges::find(entries, "raw/level.txt", &CatalogueEntry::url)->downloaded = false;
    const fs::path outside = folder / "outside.ab";
    WriteFile(outside, BundleCatalog::Write(entries));
    const std::string before = ReadFile(outside);
    fs::remove(data / catalogueFileName);
    fs::create_hard_link(outside, data / catalogueFileName);
    fs::remove(data / "raw/level.txt");

    PlayOn(data);
    EXPECT_EQ(ReadFile(outside), before);
    EXPECT_EQ(fs::hard_link_count(data / catalogueFileName), 1u);
    const std::vector<CatalogueEntry> after = ReadCatalogue(data);
    EXPECT_TRUE(std::ranges::find(after, "raw/level.txt", &CatalogueEntry::url)->downloaded);
    PlayOn(data);
    EXPECT_EQ(ReadFile(outside), before);
}

TEST_F(PlantedLinks, TheDataFolderItselfMayBeALink) {
    Ship();
    const fs::path real = folder / "real data";
    create_directories(real);
    fs::create_symlink(real, folder / "linked data");
    PlayOn(folder / "linked data");
    EXPECT_TRUE(is_regular_file(real / "raw/level.txt"));
    EXPECT_TRUE(is_regular_file(real / "preferences.json"));
}

}  // namespace
}  // namespace veltrane::test

// veltrane-tool pack as a game team's CI runs it: several jobs at once, and games with faults.

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>

#include "base/files.h"
#include "base/text.h"
#include "resources/catalogue/catalogue_file.h"
#include "support/process/child_process.h"

namespace veltrane::test {
namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

// What the tests write lies below the fixture's temporary folder: game folders are the tool's
// input, and a `published` folder is its output, with the server and the install side by side.
// Keeping both under one root lets a test copy a whole published state at once, or point two jobs
// at the same one.
struct Pack : testing::Test {
    // A copy of the tiny game whose raw files say `mark`, many of them, so that a pack takes a while.
    fs::path Game(const std::string& name, const std::string& mark) const {
        const fs::path game = folder / name;
        // The source path is relative, so the tests must run from the root of the repository.
        fs::copy("tests/e2e/game", game, fs::copy_options::recursive);
        for (int file = 0; file < 100; ++file)
            WriteFile(game / fmt::format("content/raw/many/{}.txt", file), mark);
        // This file and those in raw/many/ all start with raw/m, the prefix by which
        // ExpectVersion3Of picks the entries to compare with the mark. Change the names and the
        // prefix together.
        WriteFile(game / "content/raw/mark.txt", mark);
        return game;
    }

    // Returns while the tool may still be running; callers must Wait() for the exit status.
    // PackVersion3AtOnce relies on this to have two packs overlap.
    static ChildProcess Start(const fs::path& game, const fs::path& published, int version) {
        return ChildProcess({TOOL_PROGRAM, "pack", game, "--version", std::to_string(version), "--server",
                             published / "server", "--install", published / "install"});
    }

    // For packs that are mere preparation and have to succeed. ASSERT_EQ returns from the function
    // that holds it, which is why this is a void function and not one that hands back the process.
    static void Run(const fs::path& game, const fs::path& published, int version) {
        ChildProcess tool = Start(game, published, version);
        ASSERT_EQ(tool.Wait(), 0) << tool.GetErrors();
    }

    // Every file below the folder, with its content.
    static std::map<fs::path, std::string> Snapshot(const fs::path& root) {
        // Sorted by path, so two snapshots of the same root can be compared with ==. The keys
        // include the root, so snapshots of different roots would differ even with equal files.
        // Folders are entered with empty content, so a new empty folder shows up as a change too.
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            files[entry.path()] = entry.is_directory() ? "" : ReadFile(entry.path());
        return files;
    }

    // Version 3 is one game's in every file that tells of it, on the server and in the install.
    static void ExpectVersion3Of(const fs::path& published, const std::string& mark) {
        // The checks follow the chain a reader of the server would: version.txt names the version,
        // vconfig_3.json vouches for the catalogue by hash and size, and the catalogue names the
        // raw files. A mix of two packs would break at one of these links.
        const fs::path assets = published / "server/assets/android";
        EXPECT_EQ(ReadFile(assets / "version.txt"), "3");
        const std::string catalogue = ReadFile(assets / "assetbundleconfiglist_3.ab");
        // Hash and size are those of the packed catalogue, as it lies on the server, not of the
        // unpacked text. A catalogue of 1234 bytes must give a file that starts with
        // {"hashCode":"<its hash>","size":1234, and may go on with other fields.
        EXPECT_THAT(ReadFile(assets / "vconfig_3.json"),
                    StartsWith(fmt::format(R"({{"hashCode":"{}","size":{},)", ShortMd5(catalogue),
                                           catalogue.size())));
        const auto entries = BundleCatalog::Read(LzmaPack::Unpack(catalogue));
        for (const CatalogueEntry& entry : entries.value()) {
            // The tiny game's other content doesn't carry the mark, so it is passed over.
            if (!entry.url.starts_with("raw/m")) continue;
            // The file name is the entry's url with its hash added, so the lookup also proves that
            // catalogue and file agree on the hash.
            EXPECT_EQ(ReadFile(assets / AppendHash(entry.url, entry.hashCode)), mark) << entry.url;
        }
        const fs::path streaming = published / "install/streaming";
        // The install has to hold the very same bytes as the server, not just an equal list, or a
        // game could ship with the catalogue of the pack that lost.
        EXPECT_EQ(ReadFile(streaming / catalogueFileName), catalogue);
        EXPECT_EQ(ShippedList::Read(ReadFile(streaming / shippedListFileName)).version, 3);
    }

    using Check = std::function<void(ChildProcess& first, ChildProcess& second, const fs::path& published)>;

    // Each trial starts from a server and an install that hold versions 1 and 2 of `first`.
    void PackVersion3AtOnce(const fs::path& first, const fs::path& second, int trials,
                            const Check& check) const {
        // Versions 1 and 2 are packed once and then copied for each trial, which saves two packs
        // per trial and gives every trial the same beginning.
        const fs::path start = folder / "start";
        Run(first, start, 1);
        Run(first, start, 2);
        // Which process gets ahead is up to the scheduler, so one trial proves little; the repeats
        // give different interleavings a chance to occur.
        for (int trial = 0; trial < trials; ++trial) {
            SCOPED_TRACE(trial);
            const fs::path published = folder / fmt::format("trial{}", trial);
            fs::copy(start, published, fs::copy_options::recursive);
            // Both processes are started before either is waited for. Moving a Wait() between the
            // two would turn the race into two packs in sequence.
            ChildProcess one = Start(first, published, 3), other = Start(second, published, 3);
            check(one, other, published);
        }
    }

    TemporaryFolder folder;
};

// Either pack may win, so the test fixes only the outcome: one exit status 0, one 1, and a server
// that belongs wholly to the winner.
TEST_F(Pack, TwoPacksIntoOneServerTakeTurns) {
    const fs::path a = Game("a", "A"), b = Game("b", "B");
    PackVersion3AtOnce(a, b, 8, [](ChildProcess& first, ChildProcess& second, const fs::path& published) {
        // Both are waited for before any output is read, so the published files are final when
        // they are checked. The braces evaluate from left to right, so statuses[0] belongs to
        // `first`.
        const int statuses[] = {first.Wait(), second.Wait()};
        ASSERT_THAT(statuses, testing::UnorderedElementsAre(0, 1)) << first.GetErrors() << second.GetErrors();
        // With statuses {1, 0}, `first` is the refused one and version 3 must carry the mark "B"
        // throughout; with {0, 1} it is the other way round.
        ChildProcess& refused = statuses[0] == 1 ? first : second;
        EXPECT_EQ(refused.GetErrors(),
                  "veltrane-tool: version 3 already holds other content on this server; publish this as "
                  "version 4\n");
        ExpectVersion3Of(published, statuses[0] == 0 ? "A" : "B");
    });
}

// Here both jobs must succeed: the later one finds version 3 taken, but by the content it was
// about to publish, which is no conflict.
TEST_F(Pack, TheSameGamePackedTwiceAtOnceIsPublishedOnce) {
    const fs::path a = Game("a", "A");
    PackVersion3AtOnce(a, a, 4, [](ChildProcess& first, ChildProcess& second, const fs::path& published) {
        EXPECT_EQ(first.Wait(), 0) << first.GetErrors();
        EXPECT_EQ(second.Wait(), 0) << second.GetErrors();
        ExpectVersion3Of(published, "A");
    });
}

TEST_F(Pack, AFaultyGameIsRefusedInOneLineBeforeAnythingIsWritten) {
    const fs::path good = Game("good", "A"), published = folder / "published";
    Run(good, published, 1);
    // Taken after a good version 1 is in place, so the comparisons below also notice damage to
    // files that were already published, not just additions.
    const auto server = Snapshot(published / "server"), install = Snapshot(published / "install");

    // dump() adds the quotes and escapes backslashes, so C:\x is written as "C:\\x" and the file
    // stays valid JSON. The tool then has to object to the path itself and not to the syntax.
    const auto withApkpath = [](const std::string& apkpath) {
        return R"({"player": {"applicationId": "test.tiny", "applicationVersion": "1", "scriptKey": "tinyGame1",
            "config": {"apkpath": )" +
               nlohmann::json(apkpath).dump() + "}}}";
    };
    // Its name on the server adds the hash and ".ab".
    const std::string longName = std::string(238, 'n') + ".txt";
    struct Fault {
        // `path` is relative to the game, and `line` is the expected message without the program's
        // name and the line break, which the loop adds.
        std::string path, content, line;
        // A relative target counts from the folder that holds the link: "." at content/raw/self
        // means content/raw, and "../.." at scripts/lib/up means the game's root. Rows that leave
        // this out get an empty optional and write `content`.
        std::optional<fs::path> linkTo;  // in place of the content
    };
    // Each row puts one fault into an otherwise good game. Where the content is empty, the name
    // alone is at fault. longName has 242 bytes, so it can still be created as a local file, and
    // only the longer name on the server passes 255.
    const Fault faults[] = {
        {"game.json", withApkpath(std::string(5000, 'a')),
         R"(game.json: "apkpath" must be at most 255 bytes long)"},
        {"game.json", withApkpath(R"(C:\x)"), R"(game.json: "apkpath" must separate its folders with "/")"},
        {"game.json", withApkpath(R"(\x)"), R"(game.json: "apkpath" must separate its folders with "/")"},
        {R"(content/raw/a\..\..\escape.txt)", "",
         R"(content/raw/a\..\..\escape.txt: clients would refuse this name, which could lead out of their folder)"},
        {R"(scripts/a\..\b.js)", "",
         R"(scripts/a\..\b.js: clients would refuse this name, which could lead out of their folder)"},
        {"content/" + longName, "",
         "content/" + longName + ": the name is too long: on the server it takes 256 bytes, more than 255"},
        {"content/i18n/EN.json", R"({"strings": [)",
         "content/i18n/EN.json: parse error at line 1, column 14: syntax error while parsing value - "
         "unexpected "
         "end of input; expected '[', '{', or a literal"},
        {"content/i18n/EN.json", R"({"strings": []}  // the client reads no comments)",
         "content/i18n/EN.json: a language document may hold no comments"},
        {"content/I18N/fr.json", "[]",
         R"(content/I18N/fr.json: a language document is {"strings": [key, text, key, text, ...]})"},
        {"content/i18n/EN.json", R"({"string": []})",
         R"(content/i18n/EN.json: a language document is {"strings": [key, text, key, text, ...]})"},
        {"content/i18n/EN.json", R"({"strings": ["e0aa021e21dddbd6d8cecec71e9cf564", 1]})",
         "content/i18n/EN.json: strings[1] is not a text"},
        {"builtin/nativeEN.json", "{\"strings\": [\"a\"\n",
         "builtin/nativeEN.json: parse error at line 2, column 1: "
         "syntax error while parsing array - unexpected end of input; expected ']'"},
        {"builtin/nativeZH.json", "{}",
         R"(builtin/nativeZH.json: a language document is {"strings": [key, text, key, text, ...]})"},
        // The client takes the first built-in text asset by the name, whatever its folder and extension.
        {"builtin/nativeEN.txt", "not json",
         "builtin/nativeEN.txt: parse error at line 1, column 2: syntax error while parsing value - invalid "
         "literal"},
        {"builtin/texts/NativeFR.bytes", R"({"strings": 1})",
         R"(builtin/texts/NativeFR.bytes: a language document is {"strings": [key, text, key, text, ...]})"},
        {"content/raw/self", "", "content/raw/self: this link leads back into a folder that holds it", "."},
        {"scripts/lib/up", "", "scripts/lib/up: this link leads back into a folder that holds it", "../.."},
        {"scripts/notes.json", "// read by require\n{}",
         "scripts/notes.json:1: SyntaxError: Unexpected token / in JSON at position 0"},
        {"scripts/deep.js", "export default " + std::string(20000, '[') + std::string(20000, ']') + ";",
         "scripts/deep.js: RangeError: Maximum call stack size exceeded: its code nests deeper than the "
         "client's "
         "engine can compile"},
        {"content/raw/loop", "", "content/raw/loop: Too many levels of symbolic links", "loop"},
        // A device keeps its own files beside the downloads, and the server folder its own beside the assets.
        {"content/Preferences.json/a.txt", "",
         "content/Preferences.json/a.txt: its download would take the place of the client's own "
         "preferences.json, or pass through it; give the file or its folder another name"},
        {"content/ui.~writing/a.txt", "",
         "content/ui.~writing/a.txt: ui.~writing ends in .~writing, which the client keeps for the names of "
         "its own temporary files; give the file or its folder another name"},
        // Devices would refuse the catalogue: its keys name images/loadingpage/0.png.ab as a file and as a
        // folder.
        {"content/images/loadingPage/0.png.ab/x.txt", "",
         "content/images/loadingPage/0.png and content/images/loadingPage/0.png.ab/x.txt: devices would "
         "refuse "
         "the catalogue, as the catalogue names images/loadingpage/0.png.ab as a file and as a folder, of "
         "images/loadingpage/0.png.ab/x.txt.ab; give one of them another name"},
        {"content/version.txt/a.txt", "",
         "content/version.txt/a.txt: its download would take the place of the client's own "
         "version.txt, or pass through it; give the file or its folder another name"},
        {"content/preview_version.txt/a.txt", "",
         "content/preview_version.txt/a.txt: in the server folder it would take the place of its own "
         "preview_version.txt, or pass through it; give the file or its folder another name"},
        {"content/vconfig_2.json/a.txt", "",
         "content/vconfig_2.json/a.txt: in the server folder it would take the place of its own "
         "vconfig_2.json, or pass through it; give the file or its folder another name"},
        {"content/AssetBundleConfigList_7.ab/a.txt", "",
         "content/AssetBundleConfigList_7.ab/a.txt: in the server folder it would take the place of its own "
         "assetbundleconfiglist_7.ab, or pass through it; give the file or its folder another name"},
        {"content/ts.json/a.txt", "",
         "content/ts.json/a.txt: in the server folder it would take the place of its own ts.json, or pass "
         "through it; give the file or its folder another name"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.path);
        const fs::path game = folder / "faulty";
        // Without this, the fault of the row before would still be there, and the copy would fail
        // on files that already exist.
        fs::remove_all(game);
        fs::copy(good, game, fs::copy_options::recursive);
        if (fault.linkTo) {
            // create_symlink makes no parent folders. It doesn't look at the target either, so a
            // link to itself can be created.
            fs::create_directories((game / fault.path).parent_path());
            fs::create_symlink(*fault.linkTo, game / fault.path);
        } else {
            WriteFile(game / fault.path, fault.content);
        }
        // Version 2 is still free on this server, so a refusal can't come from a conflict of
        // versions.
        ChildProcess tool = Start(game, published, 2);
        EXPECT_EQ(tool.Wait(), 1);
        // The whole of the error output is compared, so a second line or a stack trace fails the
        // test as well.
        EXPECT_EQ(tool.GetErrors(), "veltrane-tool: " + fault.line + "\n");
        // EXPECT_TRUE with == keeps a failure short; EXPECT_EQ would print the contents of both
        // maps.
        EXPECT_TRUE(Snapshot(published / "server") == server) << "the server changed";
        EXPECT_TRUE(Snapshot(published / "install") == install) << "the install changed";
    }
}

TEST_F(Pack, AVersionThatTheToolDoesNotTakeIsRefusedInItsOwnWords) {
    const fs::path game = Game("game", "A");
    // The cases are zero, one above the highest version, a number too large for 32 bits, and text
    // that isn't a number. They are passed as strings, which Start, with its int, couldn't do.
    for (const char* version : {"0", "2147483647", "99999999999", "v2"}) {
        SCOPED_TRACE(version);
        ChildProcess tool({TOOL_PROGRAM, "pack", game, "--version", version, "--server", folder / "server"});
        EXPECT_EQ(tool.Wait(), 1);
        EXPECT_EQ(tool.GetErrors(),
                  "veltrane-tool: a version is a number from 1 to 2147483646: clients read 0 as none, and "
                  "2147483647 would leave no number for the next\n");
    }
    // The game itself is good, so the version is the one thing to refuse, and that must happen
    // before even the server's folder is created.
    EXPECT_FALSE(fs::exists(folder / "server"));
}

}  // namespace
}  // namespace veltrane::test

/*
 * Packs small games in a temporary folder and checks what lands in the server folder and in the
 * install, and which games are refused with which message. The fixture reads served files back
 * through the catalogue, from an asset's key to its hash and on to the file. Most refusals follow
 * one pattern: pack a sound game, take snapshots of both folders, spoil one thing, expect the
 * error and compare the snapshots. WriteGame starts from the sound game again between cases, so
 * settings and faults must be written after it.
 */
#include <gmock/gmock.h>

#include <limits>
#include <map>

#include "base/text.h"
#include "core/config.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/player_settings.h"
#include "pack/packed_game.h"
#include "resources/catalogue/catalogue_file.h"
#include "script/script_file.h"
#include "script/startup_modules.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class PackTest : public PackedGame {
protected:
    std::string Served(const std::string& name) { return ReadFile(folder / "server/assets/android" / name); }

    // Unpacks and parses the catalogue of one version. The map sorts by key, so tests can list the
    // keys in order with ElementsAre; value() throws if the catalogue does not parse. Two entries
    // with one url would collapse into the later one.
    std::map<std::string, CatalogueEntry> Catalogue(int32_t version) {
        const auto entries = BundleCatalog::Read(
            LzmaPack::Unpack(Served(fmt::format("assetbundleconfiglist_{}.ab", version))));
        std::map<std::string, CatalogueEntry> byKey;
        for (const CatalogueEntry& entry : entries.value()) byKey[entry.url] = entry;
        return byKey;
    }

    // Follows the way of a client: the key gives the hash in the catalogue of version 1, key and
    // hash give the file name, and the bundle gives the text. Scripts are stored scrambled, and
    // running Scramble over them with the same key brings the source back. A key that is not in
    // the catalogue makes at() throw.
    std::string Module(const std::string& key, const std::string& path) {
        const auto bundle = AssetBundle::OpenMemory(Served(AppendHash(key, Catalogue(1).at(key).hashCode)));
        bundle->LoadNow();
        const Ref<TextAsset> text = bundle->Load<TextAsset>(path);
        return Scramble(std::string(text->GetContent()), scriptKey);
    }

    // One fault: the path lies below the game folder, and the message need only be a part of the
    // error.
    struct Refusal {
        std::string path;
        std::optional<std::string> content;  // none takes the file away
        std::string message;
    };

    // Each fault alone spoils a sound game, which is refused before anything is written.
    void ExpectRefused(const std::vector<Refusal>& faults) {
        // Something must be there to be damaged: without a first pack, both snapshots would have
        // no files to compare.
        Pack(1);
        const auto server = Snapshot("server");
        const auto install = Snapshot("install");
        for (const Refusal& fault : faults) {
            WriteGame();
            // This asset is new, sound and early in the order of names. A pack that wrote files
            // while it was still checking would leave it on the server, and the snapshots would
            // differ.
            Write("content/0.txt", "would be written first");
            if (fault.content) {
                Write(fault.path, *fault.content);
            } else {
                fs::remove(folder / "game" / fault.path);
            }
            EXPECT_THAT([&] { Pack(2); }, ThrowsMessage<Error>(HasSubstr(fault.message)));
        }
        EXPECT_EQ(Snapshot("server"), server);
        EXPECT_EQ(Snapshot("install"), install);
    }

    // Folders are entered with an empty text, so a stray empty folder shows as a difference too.
    // Contents are compared, times are not.
    std::map<fs::path, std::string> Snapshot(const std::string& name) {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder / name))
            files[entry] = entry.is_directory() ? "" : ReadFile(entry);
        return files;
    }
};

TEST_F(PackTest, WritesTheServerFolder) {
    // The first argument adds members to the top of game.json, the second adds them to its
    // "player" object, hence the leading comma there.
    WriteSettings(R"("channel": 7, "review": ["1.0,id1", "2.0,id1"], "config": {"dtc": 25},
        "installer": {"fixver": "1.0.0.1"}, "reportAddress": "http://reports")",
                  R"(, "config": {"apkpath": "shop/east"})");
    Pack(1);

    const auto catalogue = Catalogue(1);
    // Keys are in lower case and end in .ab, except for raw files, which keep their name. Scripts
    // of one folder share a bundle, as in tsbytes/ui.ab, while root.js at the top has a bundle to
    // itself. The bridge comes from the startup modules and not from the game's folder.
    EXPECT_THAT(catalogue,
                ElementsAre(Key("images/loadingpage/0.png.ab"), Key("raw/Intro.mp4"),
                            Key("tsbytes/bridge.ab"), Key("tsbytes/root.bytes.ab"), Key("tsbytes/ui.ab"),
                            Key("ui/fixedmessagebox.prefab.ab"), Key("ui/item.prefab.ab"),
                            Key("ui/loadingview.prefab.ab"), Key("ui/shop.prefab.ab"), Key("words.txt.ab")));
    for (const auto& [key, entry] : catalogue) {
        // The hash in the catalogue is both a part of the served file's name and the short MD5 of
        // its bytes, so a client can find the file and check it.
        const std::string content = Served(AppendHash(key, entry.hashCode));
        EXPECT_EQ(ShortMd5(content), entry.hashCode);
        EXPECT_EQ(std::ssize(content), entry.size);
        // The film alone is served as its own bytes; the other assets are wrapped in bundles.
        EXPECT_EQ(entry.raw, content == "a film");
    }
    // Entries list direct dependencies only: the shop names the item, the item names the words,
    // and the shop does not name the words.
    EXPECT_THAT(catalogue.at("ui/shop.prefab.ab").dependencies, ElementsAre("ui/item.prefab.ab"));
    EXPECT_THAT(catalogue.at("ui/item.prefab.ab").dependencies, ElementsAre("words.txt.ab"));

    // Scripts change their extension to .bytes and JSON documents keep theirs. The file Shop.js is
    // found as shop.bytes.
    EXPECT_EQ(Module("tsbytes/ui.ab", "tsbytes/ui/shop.bytes"), "export {};");
    EXPECT_EQ(Module("tsbytes/ui.ab", "tsbytes/ui/prices.json"), "[1]");
    EXPECT_EQ(Module("tsbytes/bridge.ab", "tsbytes/bridge/init.bytes"), StartupModules().front().source);

    const std::string packed = Served("assetbundleconfiglist_1.ab");
    // The configuration points to the catalogue by the hash and size of its packed form, not of
    // the unpacked text. The dtc of 25 is passed on from game.json.
    EXPECT_EQ(Served("vconfig_1.json"),
              fmt::format(R"({{"hashCode":"{}","size":{},"enableHC":true,"errorLevel":0,"dtc":25}})",
                          ShortMd5(packed), packed.size()));
    // The review list becomes one string with ";" between its entries.
    EXPECT_EQ(Served("ts.json"), R"({"t":"1.0,id1;2.0,id1"})");
    EXPECT_EQ(Served("crashreport.txt"), "http://reports\n");
    // The "apkpath" gives the folders below exe, and channel 7 gives the number in the file's
    // name.
    EXPECT_THAT(ReadFile(folder / "server/exe/shop/east/exeinfo_7.json"),
                StartsWith(R"({"curver":{"fixver":"1.0.0.1")"));
}

TEST_F(PackTest, TheInstallHoldsWhatShipsWithItsDependencies) {
    WriteFile(folder / "elsewhere.mp4", "a logo");
    fs::create_directory(folder / "game/streaming");
    // A link in streaming/ must arrive in the install as the content it leads to, since its target
    // lies outside the game folder.
    fs::create_symlink(folder / "elsewhere.mp4", folder / "game/streaming/logo.mp4");
    // The pattern "UI/Item.*" fits ui/Item.prefab although the case differs. No pattern names
    // words.txt; it ships because the item depends on it.
    WriteSettings(fmt::format(R"("ship": [{}, "UI/Item.*"])", bootShips),
                  R"(, "config": {"remoteResUrl": "https://cdn.example.com/game/", "gameid": 12})");
    Pack(3);

    const fs::path streaming = folder / "install/streaming";
    const ShippedList shipped = ShippedList::Read(ReadFile(streaming / "buildin.bytes"));
    EXPECT_EQ(shipped.version, 3);
    // The list must hold exactly these keys, with the catalogue among them. The hash of the words
    // is compared with the file in the install, which lies there under its plain key, without the
    // hash in its name.
    EXPECT_THAT(shipped.hashes,
                UnorderedElementsAre(Key(catalogueFileName), Key("ui/loadingview.prefab.ab"),
                                     Key("ui/fixedmessagebox.prefab.ab"), Key("images/loadingpage/0.png.ab"),
                                     Key("ui/item.prefab.ab"),
                                     Pair("words.txt.ab", ShortMd5(ReadFile(streaming / "words.txt.ab")))));
    EXPECT_EQ(ReadFile(streaming / "logo.mp4"), "a logo");
    const PlayerSettings player = PlayerSettings::Read(folder / "install/player.json");
    EXPECT_EQ(player.scriptKey, scriptKey);
    EXPECT_EQ(player.config.remoteResUrl, "https://cdn.example.com/game/");
    EXPECT_EQ(player.config.gameid, 12);
    // A setting that game.json leaves out stays unset and is not filled with a default.
    EXPECT_EQ(player.config.productName, std::nullopt);
    BuiltinResources::Install(AssetBundle::Open(folder / "install/builtin.ab"));
    EXPECT_EQ(BuiltinResources::GetFirstScene(), "splash");
    EXPECT_FALSE(fs::exists(streaming / "scripts"));

    // These settings replace the earlier ones, so the item and its words no longer ship. Packing
    // into the same install must take the old file away, as well as add the scripts as plain files
    // that keep the case of their names.
    WriteSettings(R"("browserScripts": true)");
    Pack(4);
    EXPECT_FALSE(fs::exists(streaming / "words.txt.ab"));
    EXPECT_EQ(ReadFile(streaming / "scripts/ui/Shop.js"), "export {};");
    EXPECT_EQ(ReadFile(streaming / "scripts/bridge/init.js"), StartupModules().front().source);
}

TEST_F(PackTest, TheSameGameGivesTheSameBytes) {
    Pack(1);
    const auto server = Snapshot("server");
    const auto install = Snapshot("install");
    fs::remove_all(folder / "server");
    fs::remove_all(folder / "install");
    WriteGame();
    // Gives one source file another time, so that a time of a source file that got into the output
    // would show as a difference between the two packs.
    fs::last_write_time(folder / "game/content/words.txt", fs::file_time_type());
    Pack(1);
    EXPECT_EQ(Snapshot("server"), server);
    EXPECT_EQ(Snapshot("install"), install);
}

TEST_F(PackTest, ANewVersionKeepsTheOldFilesAndTellsWhatChanged) {
    Pack(1);
    auto kept = Snapshot("server");
    // The suffix fits both version.txt and preview_version.txt, the two files that a new version
    // must overwrite. Whatever else version 1 served has to stay byte for byte, as clients may
    // still be using it.
    std::erase_if(kept, [](const auto& file) { return file.first.native().ends_with("version.txt"); });

    Write("content/words.txt", "other words");
    // An empty file is an asset too and counts as added.
    Write("content/new.txt", "");
    fs::remove(folder / "game/content/raw/Intro.mp4");
    const pack::Summary summary = Pack(2);

    EXPECT_THAT(summary.added, ElementsAre("new.txt.ab"));
    EXPECT_THAT(summary.changed, ElementsAre("words.txt.ab"));
    // Removed means gone from the new catalogue; the old file itself stays on the server, as the
    // next check shows.
    EXPECT_THAT(summary.removed, ElementsAre("raw/Intro.mp4"));
    EXPECT_THAT(Snapshot("server"), IsSupersetOf(kept));
}

TEST_F(PackTest, AVersionOnTheServerKeepsItsContent) {
    Pack(1);
    Pack(2);
    // Leaves standard clients at version 2 and offers version 5 as a preview, so the highest
    // number on the server is 5.
    Pack(5, true);
    const auto server = Snapshot("server");
    // Packing the same content again under its old number is allowed and leaves the server as it
    // was.
    EXPECT_THAT(Pack(2).ToString(), HasSubstr("No asset changed since version 2"));
    EXPECT_EQ(Snapshot("server"), server);
    // Taken only now, because the pack of version 2 just before has written the install anew.
    const auto install = Snapshot("install");

    struct Case {
        std::string path, content;
        int32_t version;
        bool preview;
    };
    // Each case puts other content under a number in use. The last one changes no asset at all:
    // dtc goes into the version's configuration, which counts as content of the version too.
    const Case cases[] = {
        {"content/words.txt", "other words", 2, false},
        {"content/words.txt", "other words", 1, false},  // an earlier one
        {"content/words.txt", "other words", 5, false},  // the preview, made standard
        {"content/words.txt", "other words", 5, true},
        {"game.json", Settings(R"("config": {"dtc": 9})"), 2, false},
    };
    for (const Case& reuse : cases) {
        WriteGame();
        Write(reuse.path, reuse.content);
        // The offered number is one above the highest on the server, 5 + 1 = 6, whichever version
        // the case tried to reuse.
        const std::string expected =
            fmt::format("version {} already holds other content on this server; publish this as version 6",
                        reuse.version);
        EXPECT_THAT([&] { Pack(reuse.version, reuse.preview); }, ThrowsMessage<Error>(Eq(expected)));
    }
    EXPECT_EQ(Snapshot("server"), server);
    EXPECT_EQ(Snapshot("install"), install);

    WriteGame();
    // With unchanged content the preview may become the standard version under its own number.
    EXPECT_EQ(Pack(5).version, 5);
    EXPECT_EQ(Served("version.txt"), "5");
    Write("content/words.txt", "other words");
    // A lower number is free as long as the server never held it, and clients are then sent back
    // to it.
    Pack(3);  // a number that was never used
    EXPECT_EQ(Served("version.txt"), "3");
}

TEST_F(PackTest, NoVersionIsTakenOrOfferedThatLeavesNoneAfterIt) {
    constexpr int32_t last = std::numeric_limits<int32_t>::max();
    const std::string rule =
        "a version is a number from 1 to 2147483646: clients read 0 as none, and 2147483647 would leave no "
        "number for the next";
    // The two ends just outside the range 1 to 2147483646.
    for (const int32_t version : {0, last})
        EXPECT_THAT([&] { Pack(version); }, ThrowsMessage<Error>(Eq(rule)));
    // Besides the two ends, a text that overflows 32 bits, a negative number, a word and an empty
    // text all get the same message.
    for (const char* text : {"0", "2147483647", "99999999999", "-3", "two", ""})
        EXPECT_THAT([&] { pack::ParseVersion(text); }, ThrowsMessage<Error>(Eq(rule))) << text;
    EXPECT_EQ(pack::ParseVersion("2147483646"), last - 1);
    // The refusals come before the first folder is made.
    EXPECT_FALSE(fs::exists(folder / "server"));

    // The highest number allowed can be packed, but then nothing can follow it: one more would be
    // 2147483647, which is refused itself. The message therefore offers no number and asks for one
    // that was never used.
    Pack(last - 1);
    Write("content/words.txt", "other words");
    EXPECT_THAT(
        [&] { Pack(last - 1); },
        ThrowsMessage<Error>(Eq("version 2147483646 already holds other content on this server, which "
                                "also holds version 2147483646, the last that the tool takes, so no "
                                "number is left above it; publish this under a number that it has "
                                "never held")));

    // Written by hand, or by another tool.
    fs::remove_all(folder / "server");
    WriteGame();
    Pack(2);
    // The pack itself would not produce this version, so it is planted by hand: the version file
    // names it and a configuration exists for it. Counting on from it would overflow 32 bits, so
    // here too no number may be offered.
    WriteFile(folder / "server/assets/android/preview_version.txt", std::to_string(last));
    WriteFile(folder / "server/assets/android/vconfig_2147483647.json", "{}");
    Write("content/words.txt", "other words");
    EXPECT_THAT([&] { Pack(2); },
                ThrowsMessage<Error>(Eq("version 2 already holds other content on this server, which also "
                                        "holds version 2147483647, the last there is; publish this under a "
                                        "number that it has never held")));
}

// Clients read a version file as a number of 32 bits; anything else tells them of no version at all.
TEST_F(PackTest, AVersionFileThatClientsCannotReadIsNamedAndReplaced) {
    struct Case {
        const char* file;
        std::string content;
        bool preview;
        std::string warning;
    };
    const Case cases[] = {
        {"version.txt", "99999999999999999999", true,
         R"(assets/android/version.txt holds "99999999999999999999", which clients cannot read as a version; )"
         "this pack puts version 2 in its place"},
        {"preview_version.txt",
         "\xef\xbb\xbf"
         "1",
         false,
         "assets/android/preview_version.txt holds \"\\ufeff1\", which clients cannot read as a version; "
         "this "
         "pack puts version 2 in its place"},
        {"version.txt", std::string(100, 'x'), false,
         "assets/android/version.txt holds \"" + std::string(40, 'x') +
             "\"..., which clients cannot read as a version; this pack puts version 2 in its place"},
        // Clients would ask in vain for the configuration and the catalogue of these.
        {"preview_version.txt", "2147483647", false,
         R"(assets/android/preview_version.txt holds "2147483647", a version of which this server holds no )"
         "files; this pack puts version 2 in its place"},
        {"version.txt", "7", true,
         R"(assets/android/version.txt holds "7", a version of which this server holds no files; this pack )"
         "puts version 2 in its place"},
    };
    for (const Case& unreadable : cases) {
        SCOPED_TRACE(unreadable.file);
        fs::remove_all(folder / "server");
        Pack(1);
        WriteFile(folder / "server/assets/android" / unreadable.file, unreadable.content);
        const pack::Summary summary = Pack(2, unreadable.preview);
        EXPECT_THAT(summary.warnings, ElementsAre(unreadable.warning));
        // The server still holds version 1, so a version file that cannot be read must not make it
        // look like a new server.
        EXPECT_THAT(summary.ToString(), Not(HasSubstr("first version")));
        // Both files end at 2 even where only a preview was packed: the broken version.txt is
        // replaced as well, though a preview would leave a sound one alone.
        EXPECT_EQ(Served("version.txt") + " " + Served("preview_version.txt"), "2 2");
    }
}

// A pack that is killed, or that finds the disk full, stops wherever it is.
TEST_F(PackTest, TheNextPackTakesOverWhatACutOffPackLeft) {
    Pack(1);
    Write("content/words.txt", "other words");
    Pack(2);
    // Cut off after the catalogue of version 2: no client can have heard of it.
    fs::remove(folder / "server/assets/android/vconfig_2.json");
    for (const char* name : {"version.txt", "preview_version.txt"})
        WriteFile(folder / "server/assets/android" / name, "1");
    // Temporary names of the form .~number-number, placed in the server's assets, a subfolder, exe
    // and the install, since the next pack has to clear each of these places.
    const std::vector<fs::path> leftovers = {"server/assets/android/.~4242-7",
                                             "server/assets/android/ui/.~4242-8", "server/exe/.~1-1",
                                             "install/streaming/.~4242-9"};
    for (const fs::path& leftover : leftovers) WriteFile(folder / leftover, "half");
    // Starts like a leftover but lacks the two numbers, so the pack must leave it alone.
    WriteFile(folder / "server/assets/android/.~notes", "the team's own");

    Write("content/words.txt", "yet other words");
    // The number 2 is taken again although its content differs from the cut-off pack, as no
    // configuration had made that version known.
    EXPECT_EQ(Pack(2).version, 2);
    EXPECT_EQ(Served("version.txt"), "2");
    // The catalogue must be the new one and not the one left behind: its hash has to lead to a
    // served file whose bytes give that hash.
    const CatalogueEntry words = Catalogue(2).at("words.txt.ab");
    EXPECT_EQ(words.hashCode, ShortMd5(Served(AppendHash(words.url, words.hashCode))));
    EXPECT_TRUE(fs::exists(folder / "server/assets/android/vconfig_2.json"));
    for (const fs::path& leftover : leftovers) EXPECT_FALSE(fs::exists(folder / leftover)) << leftover;
    EXPECT_EQ(Served(".~notes"), "the team's own");

    // Once its configuration is there, clients may have it.
    Write("content/words.txt", "other words");
    EXPECT_THAT([&] { Pack(2); }, ThrowsMessage<Error>(HasSubstr("version 2 already holds other content")));
    // A refused pack makes no install folder.
    EXPECT_THROW(pack::Pack({folder / "game", folder / "server", folder / "new install", 2}), Error);
    EXPECT_FALSE(fs::exists(folder / "new install"));
}

TEST_F(PackTest, APreviewIsHiddenFromStandardClients) {
    struct Step {
        int32_t version;
        bool preview;
        std::string standardAndPreview;
    };
    // The first pack sets both files even as a preview, as there is no standard version yet. Then
    // 5 moves only the preview, and the standard 2 leaves it ahead at 5. The standard 6 passes it
    // and takes both along. Going back to 2 moves both again, since the preview no longer differed
    // from the standard. The content stays the same, so the numbers can be reused.
    const Step steps[] = {
        {1, true, "1 1"}, {5, true, "1 5"}, {2, false, "2 5"}, {6, false, "6 6"}, {2, false, "2 2"}};
    for (const Step& step : steps) {
        Pack(step.version, step.preview);
        EXPECT_EQ(Served("version.txt") + " " + Served("preview_version.txt"), step.standardAndPreview);
    }
    // The new review list is packed with a preview, so ts.json, which standard clients read as
    // well, must keep the empty list it had.
    WriteSettings(R"("review": ["new"])");
    Pack(7, true);
    EXPECT_EQ(Served("ts.json"), R"({"t":""})");
}

TEST_F(PackTest, AFailedWriteLeavesTheOldVersionInForce) {
    Pack(1);
    // A folder that is not empty stands where the configuration of version 2 belongs, so writing
    // that file fails. The version files come after it and must still name version 1, or clients
    // would look for a version that is incomplete.
    fs::create_directories(folder / "server/assets/android/vconfig_2.json/in the way");
    EXPECT_THROW(Pack(2), Error);
    EXPECT_EQ(Served("version.txt"), "1");
    EXPECT_EQ(Served("preview_version.txt"), "1");
}

TEST_F(PackTest, RefusesAFaultyGameAndChangesNothing) {
    const auto WithConfig = [](std::string_view config) {
        // The doubled braces are literal ones for format, so the config text ends up inside an
        // object: "gameid": "7" becomes {"gameid": "7"}.
        return Settings(R"("channel": 0)", fmt::format(R"(, "config": {{{}}})", config));
    };
    // Messages name the file and, inside a layout, the object, component, field and index, as in
    // Top: Links.texts[0]. A file under builtin/ cannot refer to one under content/, so words.txt
    // is dangling there although it exists. Names are compared without regard to case, so the
    // pairs that differ only in case need a disk that keeps both. An address needs http or https,
    // a host and a closing slash, as the three refused forms show.
    ExpectRefused({
        {"content/a.prefab", LayoutWith(R"("texts": ["gone.txt"])"),
         R"(content/a.prefab: Top: Links.texts[0]: dangling reference to "gone.txt")"},
        {"content/a.scene", LayoutWith(R"("texts": ["ui/Item.prefab"])"),
         "content/a.scene: Top: Links.texts[0]: "},
        {"content/a.mat", R"({"textures": {"_MainTex": "gone.png"}})", "content/a.mat: textures._MainTex"},
        {"builtin/a.prefab", LayoutWith(R"("texts": ["words.txt"])"),
         "builtin/a.prefab: Top: Links.texts[0]: dangling"},
        {"content/ui/Item.prefab", LayoutWith(R"("layouts": ["ui/Shop.prefab"])"),
         "cycle: content/ui/Item.prefab -> content/ui/Shop.prefab -> content/ui/Item.prefab"},
        {"content/Words.txt", "", "content/words.txt: differs only in case from content/Words.txt"},
        {"content/raw/intro.mp4", "", "content/raw/intro.mp4: differs only in case"},
        {"scripts/root.mjs", "",
         "scripts/root.mjs: would take the place of scripts/root.js, as the client knows a module by its "
         "path "
         "without the extension, so that files of one name with .js, .mjs or .cjs are one module to it; keep "
         "the one that the game loads and take the others out of scripts/"},
        {"streaming/buildin.bytes", "", "streaming/buildin.bytes: would take the place"},
        // A device would refuse the catalogue, whose paths its cache cannot hold side by side.
        {"content/words.txt.ab/x.txt", "",
         "content/words.txt and content/words.txt.ab/x.txt: devices would refuse the catalogue, as the "
         "catalogue names words.txt.ab as a file and as a folder, of words.txt.ab/x.txt.ab; give one of them "
         "another name"},
        {"content/tsbytes/a.bytes", "", "content/tsbytes/a.bytes: "},
        {"content/a.png", "no picture", "content/a.png: "},
        {"content/notes.doc", "", "content/notes.doc: no kind of asset"},
        {"game.json", "{}", R"(game.json: "applicationId" is missing)"},
        {"game.json", WithConfig(R"("gameid": "7")"), "game.json: player.config.gameid: "},
        {"game.json", WithConfig(R"("host": "a")"), "game.json: player.config: "},
        {"game.json", WithConfig(R"("remoteResUrl": "ftp://cdn/")"), R"(game.json: "remoteResUrl" must be)"},
        {"game.json", WithConfig(R"("remoteResUrl": "https://cdn")"), R"(game.json: "remoteResUrl" must be)"},
        {"game.json", WithConfig(R"("remoteResUrl": "https:///")"), R"(game.json: "remoteResUrl" must be)"},
        {"game.json", WithConfig(R"("apkpath": "../exe")"), R"(game.json: "apkpath" must be)"},
        {"game.json", Settings(R"("ship": ["ui/Shpo*"])"), R"(no file fits "ui/Shpo*")"},
    });
}

// Only a name that a device or the server folder keeps for itself, or a folder of that name, is in the way.
TEST_F(PackTest, NamesThatOnlyResembleTheFoldersOwnArePublished) {
    // Published names get .ab at the end, so version.txt becomes version.txt.ab and leaves the
    // server's own file alone. The raw file keeps its name but lies below raw/, and vconfig_2.json
    // is a folder below a/.
    for (const char* path : {"content/version.txt", "content/ui/preferences.json", "content/raw/version.txt",
                             "content/vconfig.json", "content/ts.json.txt", "content/a/vconfig_2.json/b.txt"})
        Write(path, "words");
    Pack(1);
    EXPECT_EQ(Served("version.txt"), "1");
    EXPECT_THAT(Catalogue(1), AllOf(Contains(Key("version.txt.ab")), Contains(Key("raw/version.txt")),
                                    Contains(Key("a/vconfig_2.json/b.txt.ab"))));
}

// The client compiles and links every module at its start; one that fails there would fail at every start.
TEST_F(PackTest, RefusesScriptsThatCannotLoad) {
    // The number after the path is the line of the fault, as in ":2:" for an error in the second
    // line. The import of './ui/shop.js' does find Shop.js in spite of the case; it fails because
    // that module exports no price.
    ExpectRefused({
        {"scripts/frame/texts.js", "// texts\nexport const broken = ;",
         "scripts/frame/texts.js:2: SyntaxError: Unexpected token ';'"},
        {"scripts/ui/Shop.js", "export {};\nimport './nowhere.js';",
         R"(scripts/ui/Shop.js:2: cannot find the module "./nowhere.js")"},
        {"scripts/root.js", "import { price } from './ui/shop.js';",
         "scripts/root.js:1: SyntaxError: The requested module './ui/shop.js' does not provide an export "
         "named "
         "'price'"},
        {"scripts/root.js", "import '../content/words.txt';",
         R"(scripts/root.js:1: the module "../content/words.txt" lies outside the scripts)"},
        {"scripts/root.js", "import 'lodash';", R"(scripts/root.js:1: cannot find the module "lodash")"},
    });

    // A cycle loads, and so do a JSON module, a folder's index and a dynamic import of what is not there.
    WriteGame();
    // root.js and b.js import each other, and './ui' leads to ui/index.mjs. That module's import
    // of './nowhere.js' stands inside a function that is not called at the start, so it is no
    // reason to refuse the game.
    Write("scripts/root.js",
          "import { b } from './b.js'; import prices from './ui/prices.json';\n"
          "import './ui'; export const a = () => b + prices[0];");
    Write("scripts/b.js", "import { a } from './root.js'; export const b = 1;");
    Write("scripts/ui/index.mjs", "export const later = () => import('./nowhere.js');");
    Write("scripts/lib.cjs", "module.exports = 010;");  // read by require, which is not strict
    EXPECT_EQ(Pack(2).version, 2);
}

// The boot runs its entry module as CommonJS when RootScript names a .cjs, `require` runs a CommonJS file as
// the body of a function, and both read JSON documents with JSON.parse. What one of them would refuse is
// refused in one line.
TEST_F(PackTest, ChecksEveryScriptAsTheClientCompilesIt) {
    // 20000 nested parentheses are valid code, but they exhaust the stack of the engine's parser.
    // This gives a RangeError without a line instead of a SyntaxError.
    std::string parentheses = "export const x = " + std::string(20000, '(') + "1" + std::string(20000, ')');
    // Several files may make up one fault. The message is compared as a whole, so hints added to
    // the engine's error are tested too.
    struct Case {
        std::map<std::string, std::optional<std::string>> files;  // none takes the file away
        std::string message;
    };
    const std::string cjsEntry =
        R"({"children": [{"name": "root", "components": [{"type": "root", "RootScript": "root.cjs"}]}]})";
    const Case cases[] = {
        // The boot runs an entry module as CommonJS when RootScript names its .cjs, and a device tells it by
        // that alone.
        {{{"scripts/root.js", std::nullopt}, {"scripts/root.cjs", "module.exports = 1;"}},
         R"(builtin/root.scene: RootScript "root" leads to the CommonJS file scripts/root.cjs, which a device )"
         R"(tells from a module only by the extension that RootScript names: write "root.cjs")"},
        {{{"builtin/root.scene", cjsEntry}},
         R"(builtin/root.scene: RootScript "root.cjs" leads to scripts/root.js, which is no .cjs, but a device )"
         R"(runs what a name with .cjs leads to as CommonJS: write "root.js")"},
        {{{"builtin/root.scene", cjsEntry},
          {"scripts/root.js", std::nullopt},
          {"scripts/root.cjs", "\nexport {};"}},
         "scripts/root.cjs:2: SyntaxError: Unexpected token 'export'; it is an ES module, which require "
         "cannot load: import it, kept as .js or .mjs, as a .cjs is always CommonJS"},
        {{{"scripts/lib.cjs", "export default 1;"}},
         "scripts/lib.cjs:1: SyntaxError: Unexpected token 'export'; it is an ES module, which require "
         "cannot load: import it, kept as .js or .mjs, as a .cjs is always CommonJS"},
        {{{"scripts/lib.cjs", "exports.v = 7;\nif (true) { let x = ; }"}},
         "scripts/lib.cjs:2: SyntaxError: Unexpected token ';'"},
        {{{"scripts/lib.cjs", "'use strict';\nexports.v = 010;"}},
         "scripts/lib.cjs:2: SyntaxError: Octal literals are not allowed in strict mode."},
        {{{"scripts/lib.js", "exports.v = 7; if (true) return;"}},
         "scripts/lib.js:1: SyntaxError: Illegal return statement; it compiles as CommonJS, as require runs "
         "it, "
         "but every .js file is checked as a module: keep a CommonJS library as .cjs"},
        {{{"scripts/lib.js", "exports.v = 7;\nlet a = = 1;"}},
         "scripts/lib.js:2: SyntaxError: Unexpected token '='"},
        {{{"scripts/root.js", "exports.v = 7;\nreturn;"}},
         "scripts/root.js:2: SyntaxError: Illegal return statement; it compiles as CommonJS, which the boot "
         "runs only when RootScript names a .cjs: keep it as .cjs and name that in RootScript"},
        {{{"scripts/lib/d.js", "module.exports = 1;"}, {"scripts/root.js", "import d from './lib/d.js';"}},
         "scripts/root.js:1: SyntaxError: The requested module './lib/d.js' does not provide an export named "
         "'default'; lib/d.js assigns module.exports, as CommonJS does, but an import takes only a .cjs for "
         "CommonJS: keep a CommonJS library as .cjs"},
        {{{"scripts/ui/d.json", R"({"a": )"}, {"scripts/root.js", "import d from './ui/d.json';"}},
         "scripts/ui/d.json:1: SyntaxError: Unexpected end of JSON input"},
        {{{"scripts/ui/notes.json", "// note\n[1]"}},
         "scripts/ui/notes.json:1: SyntaxError: Unexpected token / in JSON at position 0"},
        {{{"scripts/ui/prices.json", "[\n  1,\n  2,\n]\n"}},
         "scripts/ui/prices.json:4: SyntaxError: Unexpected token ] in JSON at position 12"},
        {{{"scripts/ui/prices.json", "[1,\n\n"}},
         "scripts/ui/prices.json:1: SyntaxError: Unexpected end of JSON input"},
        // An imported .cjs is CommonJS, which a device tells only by the extension that the import names.
        {{{"scripts/lib/c.cjs", "exports.x = 1;"}, {"scripts/root.js", "\nimport { x } from './lib/c';"}},
         R"(scripts/root.js:2: "./lib/c" leads to the CommonJS file scripts/lib/c.cjs, which a device tells )"
         R"(from a module only by the extension that the import names: write "./lib/c.cjs")"},
        {{{"scripts/lib/index.cjs", "exports.x = 1;"}, {"scripts/root.js", "import { x } from './lib';"}},
         R"(scripts/root.js:1: "./lib" leads to the CommonJS file scripts/lib/index.cjs, which a device tells )"
         R"(from a module only by the extension that the import names: write "./lib/index.cjs")"},
        {{{"scripts/lib/c.cjs", "exports.x = 1;"}, {"scripts/root.js", "import { x } from './lib/c.js';"}},
         R"(scripts/root.js:1: "./lib/c.js" leads to the CommonJS file scripts/lib/c.cjs, which a device tells )"
         R"(from a module only by the extension that the import names: write "./lib/c.cjs")"},
        {{{"scripts/lib/c.cjs", "exports.x = 1;"}, {"scripts/root.js", "import { y } from './lib/c.cjs';"}},
         "scripts/root.js:1: SyntaxError: The requested module './lib/c.cjs' does not provide an export "
         "named "
         "'y'; lib/c.cjs is CommonJS: its module.exports is the default export, and its text assigns the "
         "names "
         "x"},
        // Whatever a file calls itself.
        {{{"scripts/lib.cjs", "exports.a = 1;\n//# sourceURL=zzz.js\nexports.b = ;"}},
         "scripts/lib.cjs:3: SyntaxError: Unexpected token ';'"},
        {{{"scripts/root.js", "//# sourceURL=undefined\nlet a = ;"}},
         "scripts/root.js:2: SyntaxError: Unexpected token ';'"},
        {{{"scripts/deep.js", parentheses}},
         "scripts/deep.js: RangeError: Maximum call stack size exceeded: its code nests deeper than the "
         "client's engine can compile"},
    };
    Pack(1);
    const auto server = Snapshot("server");
    for (const Case& test : cases) {
        WriteGame();
        for (const auto& [path, content] : test.files) {
            if (content) {
                Write(path, *content);
            } else {
                fs::remove(folder / "game" / path);
            }
        }
        // Version 2 can be tried again for each case, because a refused pack does not use up its
        // number.
        EXPECT_THAT([&] { Pack(2); }, ThrowsMessage<Error>(StrEq(test.message)));
    }
    EXPECT_EQ(Snapshot("server"), server);

    // What the client runs packs: a CommonJS entry module, CommonJS that only a function body may hold, and
    // JSON with a byte-order mark.
    WriteGame();
    fs::remove(folder / "game/scripts/root.js");
    Write("builtin/root.scene", cjsEntry);
    // A return outside a function compiles only because the file runs as the body of one. The
    // scene above names root.cjs with its extension, which is what makes the boot run it so.
    Write("scripts/root.cjs", "require('./lib.cjs');\nmodule.exports = 1;\nif (module.exports) return;");
    // The default import is the module.exports of lib.cjs, and v is found as a name that its text
    // assigns.
    Write("scripts/ui/Shop.js", "import lib, { v } from '../lib.cjs';");
    // The octal 010 is allowed only outside strict mode, and a module is always strict, so this
    // file packs as CommonJS alone.
    Write("scripts/lib.cjs", "exports.v = 010;\nif (exports.v) return;");
    Write("scripts/ui/prices.json", "\xef\xbb\xbf[1]");
    EXPECT_EQ(Pack(2).version, 2);
}

// The engine's stack runs out on a long chain of imports when it links them.
TEST_F(PackTest, NamesWhereAChainOfImportsIsTooLong) {
    constexpr int length = 5000;
    // File 0 imports 1, file 1 imports 2 and so on up to 4999, which imports 5000. Each file is
    // small and sound; the depth alone is the fault.
    for (int link = 0; link < length; ++link)
        Write(fmt::format("scripts/chain/{}.js", link), fmt::format("import './{}.js';", link + 1));
    // The last link is an empty module, so the chain ends without a missing file that would be
    // refused first.
    Write(fmt::format("scripts/chain/{}.js", length), "");
    Write("scripts/root.js", "import './chain/0.js';");
    EXPECT_THAT([&] { Pack(1); }, ThrowsMessage<Error>(StrEq(
                                      "scripts/chain/0.js: RangeError: Maximum call stack size exceeded: its "
                                      "chain of imports nests deeper than the client's engine can compile")));
}

// The browser build reads its scripts from a disk where case counts; the script bundles are found whatever
// it.
TEST_F(PackTest, AnImportSpeltInAnotherCaseIsRefusedForTheBrowser) {
    const auto write = [&](bool browser) {
        WriteGame();
        // Must follow WriteGame, which writes the game's files anew, game.json included.
        WriteSettings(fmt::format(R"("browserScripts": {})", browser));
        Write("scripts/a.js", "export const a = 1;");
        Write("scripts/sub/a.js", "export const b = 2;");
        Write("scripts/root.js", "import { a } from './A.js';\nimport { b } from './Sub/a.js';");
    };
    // Both imports are misspelt, but a refusal names the first only.
    write(true);
    EXPECT_THAT([&] { Pack(1); }, ThrowsMessage<Error>(StrEq(
                                      R"(scripts/root.js:1: "./A.js" differs only in case from the file )"
                                      "scripts/a.js, which the browser build, reading its scripts where case "
                                      "counts, would not find")));
    // With the first import put right, the second is reported. Here the case differs in the
    // folder, Sub for sub, and not in the file's name.
    Write("scripts/root.js", "import { a } from './a.js';\nimport { b } from './Sub/a.js';");
    EXPECT_THAT([&] { Pack(1); },
                ThrowsMessage<Error>(HasSubstr(R"(scripts/root.js:2: "./Sub/a.js" differs )"
                                               "only in case from the file scripts/sub/a.js")));
    // Without the browser's scripts the same two imports are warnings, given together, and the
    // pack goes through.
    write(false);
    EXPECT_THAT(
        Pack(1).warnings,
        ElementsAre(R"(scripts/root.js:1: "./A.js" differs only in case from the file scripts/a.js, )"
                    "which the browser build, reading its scripts where case counts, would not find",
                    R"(scripts/root.js:2: "./Sub/a.js" differs only in case from the file )"
                    "scripts/sub/a.js, which the browser build, reading its scripts where case counts, "
                    "would not find"));
}

// The boot finds its entry module as an import finds a module, with the loader's extension in place of the
// one that RootScript gives.
TEST_F(PackTest, TheEntryModuleSpeltInAnotherCaseIsRefusedForTheBrowser) {
    const auto write = [&](bool browser, std::string_view rootScript) {
        WriteSettings(fmt::format(R"("browserScripts": {})", browser));
        Write(
            "builtin/root.scene",
            fmt::format(
                R"({{"children": [{{"name": "root", "components": [{{"type": "root", "RootScript": "{}"}}]}}]}})",
                rootScript));
    };
    const std::string line =
        R"(builtin/root.scene: RootScript "Root" differs only in case from the file scripts/root.js, which the )"
        "browser build, reading its scripts where case counts, would not find";
    // The file is root.js, so "Root" is right but for its case. The refused pack writes nothing,
    // which leaves version 1 free for the pack below.
    write(true, "Root");
    EXPECT_THAT([&] { Pack(1); }, ThrowsMessage<Error>(StrEq(line)));
    write(false, "Root");
    EXPECT_THAT(Pack(1).warnings, ElementsAre(line));
    // The extension in RootScript is replaced by the loader's own, so even "root.mjs" leads to
    // scripts/root.js without a warning. Version 2 can be packed three times, as the scene goes
    // into the install's builtin.ab and the served files stay the same.
    for (const char* named : {"root", "root.js", "root.mjs"}) {
        write(true, named);
        EXPECT_THAT(Pack(2).warnings, IsEmpty()) << named;
    }
}

// Clients refuse to unpack more than 256 MiB from one bundle, so the pack stops before it writes. The files
// are sparse and take no room on the disk.
TEST_F(PackTest, RefusesFilesThatWouldMakeABundleTooLargeForClients) {
    Pack(1);
    const auto server = Snapshot("server");
    const auto install = Snapshot("install");
    const std::pair<std::string, std::string> folders[] = {
        {"scripts/big",
         "scripts/big/b.js: with the files before it, tsbytes/big.ab would unpack to more than "
         "256 MiB, which clients refuse"},
        {"builtin/big",
         "builtin/big/b.bytes: with the files before it, the install's builtin.ab would unpack"},
    };
    for (const auto& [where, message] : folders) {
        WriteGame();
        Write("content/0.txt", "would be written first");
        const std::string extension = where.starts_with("scripts") ? ".js" : ".bytes";
        // One file of 129 MiB stays below the limit of 256 MiB, and two make 258 MiB. The second
        // one, b, is therefore the file that the message names.
        for (const std::string name : {"a", "b"}) {
            // The file has to exist before it can be stretched to its size, which fills it with
            // zeros.
            Write(where + "/" + name + extension, "");
            fs::resize_file(folder / "game" / where / (name + extension), 129 << 20);
        }
        EXPECT_THAT([&] { Pack(2); }, ThrowsMessage<Error>(HasSubstr(message)));
        // Takes the large files away, so that the next case has one fault only.
        fs::remove_all(folder / "game" / where);
    }
    EXPECT_EQ(Snapshot("server"), server);
    EXPECT_EQ(Snapshot("install"), install);
}

TEST_F(PackTest, RefusesAGameThatCannotBoot) {
    const std::string view = loadingViewLayout, box = messageBoxLayout;
    // Shared by three faults that leave the first scene without a working Logo: none at all, one
    // on an inactive object and one that is disabled.
    const std::string noLogo =
        R"(builtin/splash.scene: the first scene "splash" has no Logo enabled on an active object, which leads )"
        "on to the boot scene";
    const auto edited = [](std::string layout, std::string_view from, std::string_view to) {
        // If the text to replace were not in the layout, the layout would stay sound and the case
        // would test nothing, so this is checked first.
        EXPECT_NE(layout.find(from), layout.npos) << from;
        return ReplaceAll(layout, from, to);
    };
    // The faults run through what the boot needs in turn: a first scene that leads on, one boot
    // component in both scenes together, the entry module, the font, the loading view, the message
    // box and the loading picture. A component on a child object counts as well, as "Inner" shows.
    // The layouts are spoilt one element at a time, either by renaming its entry or by taking away
    // the component that the boot uses.
    ExpectRefused({
        // The client's own lines: only an enabled Logo leads on, and only the boot scene may run the boot.
        {"builtin/splash.scene", R"({"children": [{"name": "Splash"}]})", noLogo},
        {"builtin/splash.scene",
         R"({"children": [{"name": "Splash", "active": false, "components": [{"type": "Logo"}]}]})", noLogo},
        {"builtin/splash.scene",
         R"({"children": [{"name": "Splash", "components": [{"type": "Logo", "enabled": false}]}]})", noLogo},
        {"builtin/splash.scene", R"({"children": [{"name": "Splash", "components": [{"type": "root"}]}]})",
         R"(builtin/splash.scene: the first scene "splash" has a root in place of its Logo)"},
        {"builtin/splash.scene",
         R"({"children": [{"name": "Splash", "components": [{"type": "Logo"}, {"type": "root"}]}]})",
         R"(builtin/root.scene: the boot scene "root" and the first scene "splash" have 2 boot components, on )"
         R"("root" and "Splash", and each would run a boot; keep the one in the boot scene)"},
        {"builtin/splash.scene", R"({"children": [{"name": "Splash", "components": [{"type": "Logo"}],
                                     "children": [{"name": "Inner", "components": [{"type": "root_webgl"}]}]}]})",
         R"(builtin/root.scene: the boot scene "root" and the first scene "splash" have 2 boot components, on )"
         R"("root" and "Inner")"},
        // Only the browser's install carries the modules that the browser's boot reads.
        {"builtin/root.scene", R"({"children": [{"name": "root", "components": [{"type": "root_webgl"}]}]})",
         R"(builtin/root.scene: the boot scene "root" has root_webgl on "root", which runs the boot of the )"
         "browser build alone; use root, which runs the boot of every build and hands over to root_webgl in "
         R"(the browser, or pack the game for the browser with "browserScripts": true)"},
        {"builtin/root.scene", std::nullopt, "builtin/root.scene: the boot scene is missing"},
        {"builtin/root.scene", R"({"children": [{"name": "root"}]})",
         R"(builtin/root.scene: the boot scene "root" has no active object with a root, which runs the boot)"},
        {"builtin/root.scene",
         R"({"children": [{"name": "root", "components": [{"type": "root", "enabled": false}]}]})",
         R"(builtin/root.scene: the boot scene "root" has no active object with a root, which runs the boot)"},
        {"builtin/root.scene",
         R"({"children": [{"name": "root", "components": [{"type": "root"}]},
                          {"name": "again", "children": [{"name": "Inner", "components": [{"type": "root"}]}]}]})",
         R"(builtin/root.scene: the boot scene "root" has 2 boot components, on "root" and "Inner", and each would run a boot; keep one)"},
        {"builtin/root.scene",
         R"({"children": [{"name": "root", "components": [{"type": "root", "RootScript": "main"}]}]})",
         R"(builtin/root.scene: the entry module "main" of root is not in scripts/)"},
        {"builtin/defaultFont.ttc", std::nullopt,
         "builtin/defaultFont.ttf: the default font is missing; every text starts with it"},
        {"content/ui/LoadingView.prefab", std::nullopt,
         "content/ui/LoadingView.prefab: the loading view is missing"},
        {"content/ui/FixedMessageBox.prefab", std::nullopt,
         "content/ui/FixedMessageBox.prefab: the message box is missing"},
        {"content/images/loadingPage/0.png", std::nullopt,
         "content/images/loadingPage/0.png: the loading picture is missing (or "
         "content/channel/loadingPage/1004/0.png or content/images/loadingPage/1004/0.png)"},
        {"content/ui/LoadingView.prefab", edited(view, R"("name": "LoadingView")", R"("name": "Loading")"),
         R"(content/ui/LoadingView.prefab: the top object must be named "LoadingView", which the boot looks for)"},
        {"content/ui/LoadingView.prefab", edited(view, R"("Name": "text")", R"("Name": "words")"),
         R"(content/ui/LoadingView.prefab: the ElementsMapper lacks "text")"},
        {"content/ui/LoadingView.prefab", edited(view, R"("Name": "progress")", R"("Name": "bar")"),
         R"(content/ui/LoadingView.prefab: the ElementsMapper lacks "progress")"},
        {"content/ui/LoadingView.prefab", edited(view, R"("type": "RawImage")", R"("type": "Image")"),
         R"(content/ui/LoadingView.prefab: the element "background" needs a RawImage)"},
        {"content/ui/LoadingView.prefab",
         edited(view, R"("Words", "components": [{"type": "Text"}])", R"("Words")"),
         R"(content/ui/LoadingView.prefab: the element "text" needs a Text)"},
        {"content/ui/FixedMessageBox.prefab", R"({"name": "Box"})",
         "content/ui/FixedMessageBox.prefab: the top object has no ElementsMapper"},
        {"content/ui/FixedMessageBox.prefab",
         edited(box, R"("Info", "components": [{"type": "Text"}])", R"("Info")"),
         R"(content/ui/FixedMessageBox.prefab: the element "infoText" needs a text graphic)"},
        {"content/ui/FixedMessageBox.prefab", edited(box, R"("Name": "btnConfirm")", R"("Name": "ok")"),
         R"(content/ui/FixedMessageBox.prefab: the ElementsMapper lacks "btnConfirm")"},
        {"content/ui/FixedMessageBox.prefab",
         edited(box, R"("No", "children": [{"name": "Label", "components": [{"type": "Text"}]}])", R"("No")"),
         R"(content/ui/FixedMessageBox.prefab: the element "btnCancel" needs a text graphic on it or below it, for its label)"},
        {"content/ui/FixedMessageBox.prefab", edited(box, R"("name": "title")", R"("name": "heading")"),
         R"(content/ui/FixedMessageBox.prefab: the title needs a text graphic on the child "back/title")"},
    });

    // The picture may be the game's own, by its number.
    WriteGame();
    // Takes the common loading picture away, so that the one in the folder numbered like the game
    // is the only one left.
    fs::rename(folder / "game/content/images/loadingPage/0.png", folder / "game/content/images/p.png");
    // The entry module may lie in a subfolder and be named without an extension; "ui/Shop" leads
    // to scripts/ui/Shop.js.
    Write("builtin/root.scene",
          R"({"children": [{"name": "root", "components": [{"type": "root", "RootScript": "ui/Shop"}]}]})");
    fs::create_directories(folder / "game/content/channel/loadingPage/12");
    fs::rename(folder / "game/content/images/p.png", folder / "game/content/channel/loadingPage/12/0.png");
    WriteSettings(R"("ship": ["ui/*", "channel/*"])", R"(, "config": {"gameid": 12})");
    EXPECT_EQ(Pack(2).version, 2);

    // Before the loading view shows, the boot has only what ships: only the browser build gets on without it.
    WriteSettings(R"("ship": ["ui/LoadingView.prefab"])", R"(, "config": {"gameid": 12})");
    // The warnings stand before the line with the version, one for each of the two files that the
    // boot shows and that do not ship. Each names the asset and the setting that would add it.
    EXPECT_THAT(
        Pack(3).ToString(),
        StartsWith("Warning: ui/FixedMessageBox.prefab does not ship, so only the browser build can start "
                   "before the first download; add it to \"ship\" in game.json\n"
                   "Warning: channel/loadingPage/12/0.png does not ship, so only the browser build can "
                   "start before the first download; add it to \"ship\" in game.json\nVersion 3: "));
    // Only the list of what ships has changed. That concerns the install and not the served
    // content, so version 3 can be packed a second time.
    WriteSettings(R"("ship": ["ui/*", "channel/*"])", R"(, "config": {"gameid": 12})");
    EXPECT_THAT(Pack(3).ToString(), Not(HasSubstr("Warning")));

    // A game packed for the browser may boot with the browser's own component.
    WriteGame();
    Write("builtin/root.scene",
          R"({"children": [{"name": "root", "components": [{"type": "root_webgl"}]}]})");
    // The same scene was refused above; this setting alone makes root_webgl acceptable as the boot
    // component.
    WriteSettings(R"("browserScripts": true)");
    EXPECT_EQ(Pack(4).version, 4);
}

TEST_F(PackTest, AllowsAsManyDependenciesAsTheCatalogueHolds) {
    // The list starts with a null reference, which is allowed and is no dependency, so the 255
    // files below bring the count to exactly 255.
    std::string texts = "null";
    for (int count = 1; count <= 255; ++count) {
        Write(fmt::format("content/{}.txt", count), "");
        texts += fmt::format(R"(, "{}.txt")", count);
    }
    Write("content/many.prefab", LayoutWith(R"("texts": [)" + texts + "]"));
    Pack(1);
    EXPECT_EQ(Catalogue(1).at("many.prefab.ab").dependencies.size(), 255u);

    // One more file makes 256 and goes over the limit. The refusal names the prefab that has too
    // many.
    Write("content/many.prefab", LayoutWith(R"("texts": ["words.txt", )" + texts + "]"));
    EXPECT_THAT([&] { Pack(2); }, ThrowsMessage<Error>(HasSubstr("content/many.prefab: 256 dependencies")));
}

}  // namespace
}  // namespace veltrane

/*
 * Takes a game through start, update and restart and checks which catalogue and version it ends up
 * with. Start reads the cached catalogue or installs the shipped one; Update asks the server for
 * the version, the configuration and the catalogue and keeps the old release when a step fails.
 * The catalogue and version files in the data folder link one run to the next, so the tests change
 * or remove them to stand for a kill, a lost file or bad data.
 */
#include <sys/resource.h>

#include <csignal>

#include "base/files.h"
#include "core/prefs_store.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/loader/loader_state.h"
#include "resources/update/buildin_asset_manager.h"
#include "resources/update/pc_streaming_setting.h"
#include "support/resources/published_game.h"

namespace veltrane::test {
namespace {

using CatalogueUpdate = PublishedGame;

// While it lasts, no file written grows beyond a few bytes, as when the disk is full.
class FullDisk {
public:
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead.
    FullDisk() : signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        // Lowers the soft limit alone, since a process without privileges can raise that again up
        // to the hard one. A version file of a few bytes still fits into 16, a catalogue does not.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    FullDisk(const FullDisk&) = delete;
    // The limit goes back first: with the signal restored and the limit still low, a write could
    // end the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal);
    }

private:
    rlimit before{};
    void (*const signal)(int);
};

TEST_F(CatalogueUpdate, DownloadsOnlyWhatChangedAndRemembersItAcrossRestarts) {
    WriteFile(streaming / "cconfig.txt", "12\r\n");
    Launch({{"raw/shipped", "s", {}, true}, {"raw/same", "1"}, {"raw/changed", "1"}});
    EXPECT_EQ(PCStreamingSetting::GetChannelID(), "12");
    // The server offers the version that was shipped, so its catalogue is not fetched.
    EXPECT_TRUE(server.Requests("assetbundleconfiglist").empty());
    EXPECT_FALSE(Download({"raw/shipped", "raw/same", "raw/changed"}));

    Publish(2, {{"raw/new"}, {"raw/changed", "2"}, {"raw/same", "1"}, {"raw/shipped", "s"}},
            R"(, "dtc": 40)");
    ASSERT_FALSE(Update());
    EXPECT_EQ(ResLoader::maxDownloadThreadCount, 40);
    EXPECT_EQ(ReadFile(data / "version.txt"), "\uFEFF2");
    EXPECT_FALSE(Download({"raw/shipped", "raw/same", "raw/changed"}));
    EXPECT_EQ(ReadFile(data / "raw/changed"), "2");
    // raw/same was fetched once, raw/changed once for each version and raw/shipped not at all,
    // which makes 3.
    EXPECT_EQ(server.Requests("raw/").size(), 3u);

    ASSERT_FALSE(Start());
    EXPECT_EQ(ResLoader::assetbundleVersion, 2);
    EXPECT_EQ(ResLoader::GetAssetNameListByDownloadSize(100), (ResLoader::Names{"raw/new", "raw/shipped"}));
    EXPECT_EQ(ResLoader::GetAssetLocalPath("raw/shipped"), (streaming / "raw/shipped").string());

    // Without its version the cache goes back to the shipped catalogue, and keeps what still fits.
    remove(data / "version.txt");
    ASSERT_FALSE(Start());
    // raw/same is alike in both versions. raw/changed holds the "2" of version 2, while the
    // shipped catalogue describes the "1".
    EXPECT_TRUE(ResLoader::IsDownloaded("raw/same"));
    EXPECT_FALSE(ResLoader::IsDownloaded("raw/changed"));
}

TEST_F(CatalogueUpdate, ABadAnswerLeavesTheOldVersionAndALaterAttemptSucceeds) {
    Launch({{"raw/old"}});
    Publish(2, {{"raw/new"}});
    // The rows spoil the steps of an update, from the version files to the catalogue. An HTML page
    // in place of the version is taken as version 0, which is why that error names vconfig_0.json.
    const std::tuple<const char*, HttpFault, const char*> cases[] = {
        {"/version.txt", HttpFault::NotFound, "HTTP/1.1 404 Not Found<url>:http://"},
        {"preview_version", HttpFault::NotFound, "preview_version.txt?v=6"},
        {"/version.txt", HttpFault::Html, "vconfig_0.json"},
        {"vconfig", HttpFault::Html, "<url>:http://"},
        {"ts.json", HttpFault::Html, "ts.json"},
        {"configlist", HttpFault::Corrupt, "[download abconfig hash error] downloadHash = "},
        {"configlist", HttpFault::Truncate, R"("enableHC":false,"errorLevel":0,"dtc":0})"},
    };
    for (const auto& [path, fault, error] : cases) {
        server.Spoil(path, fault);
        EXPECT_THAT(Update(), FailsWith(error));
        EXPECT_EQ(ResLoader::assetbundleVersion, 1);
        EXPECT_TRUE(ResLoader::Exist("raw/old"));
        server.Mend();
    }
    PutOnServer("ts.json", "");
    EXPECT_EQ(Update(), "tsConfigWWW null error");
    TakeProblems();
    PutOnServer("ts.json", "{}");

    // A configuration that names no hash matches no catalogue, and says so.
    const std::string config = ReadFile(site / "assets/android/vconfig_2.json");
    PutOnServer("vconfig_2.json", R"({"dtc": 3})");
    EXPECT_THAT(
        Update(),
        FailsWith(R"(  config = {"hashCode":null,"size":0,"enableHC":false,"errorLevel":0,"dtc":3})"));
    // The dtc of 3 was read but not put to use: a configuration takes effect only when its
    // catalogue is accepted.
    EXPECT_EQ(ResLoader::maxDownloadThreadCount, 5);
    EXPECT_EQ(ResLoader::assetbundleVersion, 1);
    PutOnServer("vconfig_2.json", config);
    EXPECT_FALSE(Update());
    EXPECT_TRUE(ResLoader::Exist("raw/new"));
}

// Each download of one would make room by removing the other, so every start would lose one of them; or both
// would be flagged with one file in the cache, the later one's.
TEST_F(CatalogueUpdate, ACatalogueWhosePathsTheCacheCannotHoldSideBySideIsRefused) {
    Launch({{"raw/old"}});
    const std::pair<std::vector<GameFile>, const char*> cases[] = {
        {{{"raw/x", "a file"}, {"raw/x/y", "below it"}},
         "the catalogue names raw/x as a file and as a folder, of raw/x/y"},
        {{{"raw/x", "one"}, {"raw//x", "another"}},
         "the catalogue names one file twice, as raw/x and as raw//x"},
        {{{"raw/./x", "one"}, {"raw/x", "another"}},
         "the catalogue names one file twice, as raw/./x and as raw/x"},
        // The client's own files, which a download would replace by a folder or overwrite.
        {{{"preferences.json/x.ab", "over the preferences"}},
         "the catalogue names preferences.json/x.ab: its download would take the place of the client's own "
         "preferences.json, or pass through it"},
        {{{"assetbundleconfiglist.ab", "over the catalogue"}},
         "the catalogue names assetbundleconfiglist.ab: its download would take the place of the client's "
         "own assetbundleconfiglist.ab"},
        {{{"./version.pending/a.ab", "over the mark of an update"}},
         "the catalogue names ./version.pending/a.ab: its download would take the place of the client's own "
         "version.pending"},
        {{{"raw/x.~writing", "a leftover"}},
         "the catalogue names raw/x.~writing: x.~writing ends in .~writing, which the client keeps for the "
         "names of its own temporary files"},
    };
    const std::string preferences = R"({"played": 3})";
    // One case names a path below this file, so its content is compared after each refusal to show
    // that nothing replaced it.
    WriteFile(data / "preferences.json", preferences);
    // Each case gets a version of its own, from 2 upwards, so that Update sees a change and reads
    // the catalogue. The refusal leaves version 1 both in memory and on disk.
    int version = 1;
    for (const auto& [files, line] : cases) {
        Publish(++version, files);
        EXPECT_EQ(Update(), "error config data");
        EXPECT_THAT(TakeProblems(), Mentions(line));
        EXPECT_EQ(ResLoader::assetbundleVersion, 1);
        EXPECT_TRUE(ResLoader::Exist("raw/old"));
        EXPECT_EQ(AssetCaching::GetVersion(), 1);
        EXPECT_EQ(ReadFile(data / "preferences.json"), preferences);
    }

    // A device that took one before is back to its shipped catalogue at the next start.
    WriteFile(data / catalogueFileName,
              LzmaPack::Unpack(ReadFile(site / "assets/android" / AppendHash(catalogueFileName, "2"))));
    // Version 2 is the first case, with raw/x as file and folder. The server's copy is packed and
    // the cached one is not, hence the unpacking above.
    WriteFile(data / "version.txt", "\uFEFF2");
    EXPECT_EQ(Start(), "local config error");
    TakeProblems();
}

TEST_F(CatalogueUpdate, AFailedWriteRecordsNoVersion) {
    Ship(1, {{"raw/old"}});
    std::optional<FullDisk> full;
    full.emplace();
    EXPECT_THAT(Start(), FailsWith("onlyFromCache break:"));
    // The version would still fit under the limit. It must not be written once the catalogue has
    // failed, or the next start would rely on a catalogue that is not there.
    EXPECT_EQ(AssetCaching::GetVersion(), 0);
    EXPECT_THAT(TakeProblems(), Mentions("AssetWriterError "));
    full.reset();
    ASSERT_FALSE(Start());

    Publish(2, {{"raw/new"}});
    full.emplace();
    EXPECT_THAT(Update(), FailsWith("write config failed:AssetWriterError "));
    // The same holds for an update: the old number stays, so the next attempt sees a difference
    // and tries again.
    EXPECT_EQ(AssetCaching::GetVersion(), 1);
    full.reset();
    EXPECT_FALSE(Update());
    EXPECT_EQ(AssetCaching::GetVersion(), 2);
}

TEST_F(CatalogueUpdate, AnEqualVersionIsNoShortCutWhenItMayBelongToAnotherCatalogue) {
    Launch({{"raw/old"}});
    Publish(2, {{"raw/new"}});
    EXPECT_FALSE(Update());
    // As after a kill between the two writes.
    WriteFile(data / "version.pending", "");
    WriteFile(data / "version.txt", "\uFEFF1");

    // The cache now holds catalogue 2 beside version 1, and the server offers 1 too. By the
    // numbers there is nothing to do and raw/old would stay missing; the pending mark makes Update
    // fetch the catalogue.
    PutOnServer("version.txt", "1");
    ASSERT_FALSE(Start());
    EXPECT_FALSE(Update());
    EXPECT_TRUE(ResLoader::Exist("raw/old"));
}

TEST_F(CatalogueUpdate, AnEqualVersionIsNoShortCutWithoutACatalogue) {
    Launch({{"raw/a"}});
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    WriteFile(data / "assetbundleconfiglist.ab", std::string("\2\0\0\0\1", 5));
    EXPECT_EQ(Start(), "local config error");
    // Of the release in use, not of the catalogue's format.
    EXPECT_THAT(TakeProblems(), Mentions("[version file error]   version:1 message:"));
    // The recorded version still equals the server's, but with no catalogue in memory Update has
    // to fetch one.
    LoaderState::Get().SetCatalogue(nullptr);
    EXPECT_FALSE(Update());
    EXPECT_TRUE(ResLoader::Exist("raw/a"));
}

TEST_F(CatalogueUpdate, FollowsThePreviewSettingAndTheReviewList) {
    Application::version = "1.2";
    Launch({});
    Publish(3, {});
    // Published last, 2 is the version that the ordinary version file names; 3 is reached through
    // the preview file, whose blanks are ignored.
    Publish(2, {});
    PutOnServer("preview_version.txt", " 3\n");
    const auto versionWith = [&](const std::string& list) {
        PutOnServer("ts.json", R"({"t": ")" + list + "\"}");
        EXPECT_FALSE(Update());
        return ResLoader::assetbundleVersion;
    };
    // An item has to fit by version and by id together. The first has 1.2 but id7, the second
    // id1004 but 1.20, so neither does.
    EXPECT_EQ(versionWith("1.2,host,id7;1.20,host,id1004"), 2);
    EXPECT_FALSE(ResLoader::isTiShen);
    EXPECT_EQ(versionWith("1.2,0.0.0.0,0,0,id1004;1.2,host,id1004"), 2);
    EXPECT_TRUE(ResLoader::isTiShen);
    // id10045 fits as well as id1004 does, and the blanks around the item are cut off.
    EXPECT_EQ(versionWith("x; 1.2,host,id10045 "), 1);
    EXPECT_EQ(ResLoader::tiShenSvr, "1.2,host,id10045");

    PrefsStore::SetString("tsStat", "1");
    ResLoader::SetUsingPreviewVersion(true);
    // The preview setting goes before the list and lasts for one update: the next one, with the
    // same list, is back at 1.
    EXPECT_EQ(versionWith("1.2,host,id1004"), 3);
    EXPECT_EQ(versionWith("1.2,host,id1004"), 1);
    EXPECT_THAT(TakeInfos(), Mentions("t abConfig:{"));

    PutOnServer("vconfig_1.json", "<html>");
    EXPECT_THAT(Update(), FailsWith("<url>:" + server.Url("assets/android/vconfig_1.json")));
    EXPECT_THAT(TakeInfos(), testing::Not(Mentions("t abConfig:")));
}

TEST_F(CatalogueUpdate, InstallsTheShippedCatalogueOnlyWithoutACachedOneOrAVersion) {
    Ship(42, {{"raw/a"}, {"raw/b"}});
    ASSERT_FALSE(Start());
    EXPECT_EQ(BuildinAssetManager::abVBuildin, 42);
    // This log line marks an install of the shipped catalogue, and the checks below use it to tell
    // an install from a plain read.
    EXPECT_THAT(TakeInfos(), Mentions("uncompressing assets"));
    ASSERT_FALSE(Update());
    EXPECT_FALSE(Download({"raw/a"}));

    // Recorded and cached: the list is read, and nothing else.
    WriteFile(data / "version.txt", "5");
    ASSERT_FALSE(Start());
    EXPECT_THAT(TakeInfos(), testing::Not(Mentions("uncompressing assets")));
    // The recorded 5 counts, although 42 is shipped, and it is read without a byte order mark too.
    EXPECT_EQ(ResLoader::assetbundleVersion, 5);

    // Without a version the cached flags carry over; without the catalogue they cannot.
    remove(data / "version.txt");
    ASSERT_FALSE(Start());
    EXPECT_EQ(AssetCaching::GetVersion(), 42);
    EXPECT_TRUE(ResLoader::IsDownloaded("raw/a"));
    remove(data / "assetbundleconfiglist.ab");
    ASSERT_FALSE(Start());
    // The flags are part of the catalogue file, so they went with it, whatever the data folder
    // still holds.
    EXPECT_FALSE(ResLoader::IsDownloaded("raw/a"));
    EXPECT_EQ(AssetCaching::GetVersion(), 42);
}

TEST_F(CatalogueUpdate, OneInstallAtATimeAndAReloadInstallsAfresh) {
    Launch({{"raw/a"}});
    EXPECT_FALSE(Download({"raw/a"}));

    // Load comes while the install begun by Reload may still be running. It must not add a second
    // worker, which would show as another _cache among the roots.
    BuildinAssetManager::Reload();
    BuildinAssetManager::Load();
    // The install may already be over, since its reads run on other threads.
    EXPECT_LE(std::ranges::count(GameObject::GetRoots(), "_cache", &GameObject::GetName), 1);
    ASSERT_TRUE(RunUntil([] { return BuildinAssetManager::isReady; }));
    EXPECT_FALSE(GameObject::Find("_cache"));
    ASSERT_FALSE(Update(true));
    // Unlike the install after a lost version, a reload does not carry the cached flags over.
    EXPECT_FALSE(ResLoader::IsDownloaded("raw/a"));
    EXPECT_THAT(TakeInfos(), Mentions("uncompressing assets"));
}

TEST_F(CatalogueUpdate, AnUnreadableShippedFileIsNamedAndLeavesNothingBehind) {
    for (const char* damaged : {"buildin.bytes", "assetbundleconfiglist.ab"}) {
        // Ships both files anew, so that each round has just one damaged file.
        Ship(1, {});
        WriteFile(streaming / damaged, "damaged");
        // The failed install of the round before may have left its worker, and one install runs at
        // a time.
        if (GameObject* worker = GameObject::Find("_cache")) worker->DestroyNow();
        BuildinAssetManager::Load();
        std::vector<std::string> problems;
        // Taking the problems empties the log, so the condition has to keep what it took for the
        // check below.
        ASSERT_TRUE(RunUntil([&] { return !(problems = TakeProblems()).empty(); }));
        EXPECT_THAT(problems, Mentions(streaming / damaged));
        EXPECT_FALSE(BuildinAssetManager::isReady);
        // Neither a catalogue nor a version may be written before both shipped files have been
        // read.
        EXPECT_TRUE(is_empty(data.Path()));
    }
}

}  // namespace
}  // namespace veltrane::test

/*
 * Follows one install through later versions and damaged caches, and checks which files the client
 * fetches and which content it ends up running. InstallAndPlay() leaves a client with a filled
 * cache and an emptied download record, so a later TakeDownloads() lists just what came after it.
 * Tests then publish a change, or spoil the cache or the server, and play again on the same data
 * folder.
 */
#include "base/files.h"
#include "support/game/tiny_game.h"
#include "support/process/child_process.h"

namespace veltrane::test {
namespace {

using namespace testing;

constexpr char catalogue[] = "assetbundleconfiglist.ab";
// Logged once per run of the boot scene, so counting it tells whether the scene was loaded again.
constexpr char bootRun[] = "[from line cmd set]";

struct Update : TinyGame {
    void InstallAndPlay() {
        Ship();
        Play();
        TakeDownloads();
    }
    void PublishNewGreeting() {
        Replace("scripts/lib/greeting.js", "hello 1", "hello 2");
        Publish();
    }
};

TEST_F(Update, FirstStartDownloadsWhatIsNotShippedAndTheSecondNothing) {
    Ship();
    EXPECT_THAT(Play(), AllOf(HasSubstr("entry module: hello 1"), HasNoProblems()));
    EXPECT_THAT(TakeDownloads(), ElementsAre("i18n/en.json.ab", "raw/level.txt", "tsbytes/bridge.ab",
                                             "tsbytes/lib.ab", "tsbytes/root.bytes.ab"));

    EXPECT_THAT(Play(), AllOf(HasSubstr("entry module: hello 1"), HasNoProblems()));
    EXPECT_THAT(TakeDownloads(), IsEmpty());
}

// What a storage cleaner took is missing as soon as the request is made, so that a script may ask before it
// begins one.
TEST_F(Update, ADownloadRequestCountsWhatIsMissingWhenItIsMade) {
    Write("content/raw/a.txt", "aaaa");
    Write("content/raw/b/c.txt", "cc");
    Write("scripts/root.js", R"(const { AssetPriority, ResLoader } = Native;
        const { Application } = Native.Engine;
        const files = ResLoader.GetAssetBundleNameList(["raw/"]);
        for (const containDownloaded of [false, true]) {
            const r = ResLoader.CreateDownloadRequest(AssetPriority.High1, files, containDownloaded);
            console.log(`${containDownloaded}: ${r.maxCount} files, ${r.loadSize} of ${r.maxSize} bytes`);
        }
        const request = ResLoader.CreateDownloadRequest(AssetPriority.High1, files, false);
        if (request.maxCount == 0) Application.Quit(0);
        ResLoader.BeginDownloadRequest(request, (done) => Application.Quit(done.error ? 1 : 0));)");
    Ship();
    // level.txt has 16 bytes, a.txt 4 and c.txt 2, which makes 22.
    EXPECT_THAT(Play(),
                AllOf(HasSubstr("false: 3 files, 0 of 22 bytes"), HasSubstr("true: 3 files, 0 of 22 bytes")));
    EXPECT_THAT(Play(),
                AllOf(HasSubstr("false: 0 files, 0 of 0 bytes"), HasSubstr("true: 0 files, 22 of 22 bytes")));
    TakeDownloads();

    std::filesystem::remove(data / "raw/a.txt");
    std::filesystem::remove_all(data / "raw/b");
    // Of the 22 bytes, 4 + 2 = 6 are now missing, so 16 count as loaded when the downloaded files
    // are included.
    EXPECT_THAT(Play(),
                AllOf(HasSubstr("false: 2 files, 0 of 6 bytes"), HasSubstr("true: 2 files, 16 of 22 bytes")));
    EXPECT_THAT(TakeDownloads(), ElementsAre("raw/a.txt", "raw/b/c.txt"));
    EXPECT_EQ(ReadFile(data / "raw/b/c.txt"), "cc");
}

TEST_F(Update, NewVersionFetchesOnlyWhatChanged) {
    InstallAndPlay();
    PublishNewGreeting();
    const std::string log = Play();
    EXPECT_THAT(log, AllOf(HasSubstr("entry module: hello 2"), HasNoProblems()));
    // New scripts are taken up within the same run of the boot scene, unlike a new loading view.
    EXPECT_EQ(CountOf(log, bootRun), 1);
    EXPECT_THAT(TakeDownloads(), ElementsAre(catalogue, "tsbytes/lib.ab"));
}

TEST_F(Update, AVersionIsNotPublishedAgainWithOtherContent) {
    InstallAndPlay();
    PublishNewGreeting();
    const std::string served = ReadFile(folder / "server/assets/android/version.txt");
    Replace("scripts/lib/greeting.js", "hello 2", "hello 3");
    // Ship() made version 1 and Publish() version 2, so packing the third greeting as 2 would
    // change a version that clients may already hold.
    ChildProcess tool({TOOL_PROGRAM, "pack", game, "--server", folder / "server", "--version", "2"});
    EXPECT_EQ(tool.Wait(), 1);
    EXPECT_EQ(
        tool.GetErrors(),
        "veltrane-tool: version 2 already holds other content on this server; publish this as version 3\n");
    EXPECT_EQ(ReadFile(folder / "server/assets/android/version.txt"), served);
    EXPECT_THAT(Play(), HasSubstr("entry module: hello 2"));
}

TEST_F(Update, NewLoadingViewReloadsTheBootSceneOnce) {
    InstallAndPlay();
    Replace("content/ui/LoadingView.prefab", "first edition", "second edition");
    // Finds which edition's object is in the scene, so the log shows the view on screen and not
    // merely the one in the cache.
    Write("scripts/root.js", R"(
        const { Application, GameObject } = Native.Engine;
        console.log("on screen: " + ["first", "second"].filter((which) => GameObject.Find(which + " edition")));
        Application.Quit();)");
    Publish();
    // The first start fetches the new view and runs the boot scene again to show it; the second
    // has it in the cache and needs one run.
    for (const size_t runs : {2, 1}) {
        const std::string log = Play();
        EXPECT_THAT(log, AllOf(HasSubstr("on screen: second\n"), HasNoProblems()));
        EXPECT_EQ(CountOf(log, bootRun), runs);
    }
    EXPECT_THAT(TakeDownloads(), ElementsAre(catalogue, "tsbytes/root.bytes.ab", "ui/loadingview.prefab.ab"));
}

// The next start cannot show the view of the cached catalogue, and falls back to the shipped one.
TEST_F(Update, BrokenOffBeforeTheNewLoadingViewCostsNoOtherDownload) {
    InstallAndPlay();
    // Makes the cached catalogue newer than the shipped one. If falling back to the shipped
    // catalogue lost track of this file, the last start would download it again.
    Write("content/raw/level.txt", "not in the shipped catalogue");
    Publish();
    Play();
    Replace("content/ui/LoadingView.prefab", "first edition", "second edition");
    Publish();
    // The first start gets the new catalogue but not its view; the next one already stops at the
    // version request.
    for (const char* lost : {"loadingview", "version.txt"}) {
        server.Spoil(lost, HttpFault::NotFound);
        // The text ends in a full-width colon, as the client logs it.
        ASSERT_TRUE(Start().WaitForOutput(" failed："));
    }
    server.Mend();
    TakeDownloads();

    EXPECT_THAT(Play(), HasSubstr("entry module: hello 1"));
    EXPECT_THAT(TakeDownloads(), ElementsAre(catalogue, "ui/loadingview.prefab.ab"));
}

TEST_F(Update, DamagedCachedCatalogueHeals) {
    InstallAndPlay();
    PublishNewGreeting();
    Play();
    const std::string sound = ReadFile(data / catalogue);
    for (const std::string& damaged : {std::string(), sound.substr(0, sound.size() / 2)}) {
        WriteFile(data / catalogue, damaged);
        EXPECT_THAT(Play(), AllOf(HasSubstr("load config error："), HasSubstr("entry module: hello 2")));
        // Healing has to restore the very bytes of the published catalogue, not merely let the
        // game start.
        EXPECT_EQ(ReadFile(data / catalogue), sound);
    }
}

TEST_F(Update, DamagedCachedScriptBundleHeals) {
    InstallAndPlay();
    const auto bundle = data / "tsbytes/lib.ab";
    const std::string sound = ReadFile(bundle);
    std::string flipped = sound;
    // The name has 14 characters, so this changes one bit 6 bytes past its end. The size stays the
    // same, and the damage shows only once the bundle is opened.
    flipped[flipped.find("greeting.bytes") + 20] ^= 1;
    // One cut short shows by its size before it is opened.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {flipped, "load tsbytes failed："},
        {sound.substr(0, 150), "a file of 150 bytes stood in the cache in place of tsbytes/lib.ab"},
        {std::nullopt, "tsbytes/lib.ab, which the catalogue has as downloaded, is missing from the cache"},
    };
    for (const auto& [damaged, line] : cases) {
        // The bundle is removed in any case and written back only if there is damaged content, so
        // the last case leaves it missing. Each start downloads it anew, which gives the next case
        // a sound cache.
        std::filesystem::remove(bundle);
        if (damaged) WriteFile(bundle, *damaged);
        EXPECT_THAT(Play(), AllOf(HasSubstr(line), HasSubstr("entry module: hello 1")));
        EXPECT_THAT(TakeDownloads(), ElementsAre("tsbytes/lib.ab"));
    }
}

TEST_F(Update, ScriptsThatFailTheirCheckAreNeitherKeptNorRun) {
    Replace("game.json", R"("ship")", R"("config": {"enableHC": false}, "ship")");
    Ship();
    // Spoiled after Ship(), so the bundle on the server no longer fits the hash that the catalogue
    // has for it.
    server.Spoil("tsbytes/lib", HttpFault::Corrupt);
    ChildProcess client = Start();
    ASSERT_TRUE(client.WaitForOutput("load launch files error：")) << client.GetOutput();
    EXPECT_THAT(client.GetOutput(), AllOf(HasSubstr("hash error"), Not(HasSubstr("entry module"))));
    EXPECT_FALSE(exists(data / "tsbytes/lib.ab"));
}

}  // namespace
}  // namespace veltrane::test

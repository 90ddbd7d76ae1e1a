/*
 * Drives ResLoader from end to end over small games that the PublishedGame fixture ships, starts
 * and serves. Launch brings a game to the point where it may download; BeginLoad and BeginDownload
 * leave a request running and Finish waits for its end, while Load and Download do both and give
 * the error, or nothing on success. Server faults hold a transfer or break it until Mend, so that
 * the state in between can be looked at. ResLoader and LoaderState are static and shared by
 * request, queue and catalogue, so the order of begin, frames and mend matters.
 */
#include "base/files.h"
#include "base/scoped_value.h"
#include "core/config.h"
#include "engine/content/text_asset.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/transfer/better_www.h"
#include "support/resources/published_game.h"

namespace veltrane::test {
namespace {

using Loader = PublishedGame;

// Looks in the table itself, because LoadAsset counts as a use and would renew the idle time that
// the test of collecting measures.
bool IsInTable(const char* path) { return LoaderState::Get().assets.Find(CatalogueKey(path)); }

// Damage that keeps the size, which the catalogue would give away.
void Damage(const std::filesystem::path& file) { WriteFile(file, std::string(file_size(file), 'x')); }

TEST_F(Loader, DownloadsAndLoadsAPathWithItsDependencies) {
    Launch({{"ui/Shop.prefab", R"({"name": "Shop"})", {"ui/Price.txt", "ui/absent.txt"}},
            {"ui/Price.txt", "42", {}, true},
            {"raw/50% #1.bin", "bytes"}});
    const Ref<AssetRequest> request = BeginLoad({"raw/50% #1.bin", "ui/Shop.prefab"});
    EXPECT_TRUE(request->HasDownloadAsset());
    // A running request refuses a second begin, and the null given here does not replace its
    // callback, which is still called once.
    EXPECT_FALSE(ResLoader::BeginAssetRequest(*request, nullptr));
    EXPECT_FALSE(Finish(request));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(request->GetLoadCount(), 3);
    EXPECT_EQ(request->GetProgress(), 1);

    EXPECT_EQ(request->GetMainAsset()->Instantiate(nullptr, false)->GetName(), "Shop");
    EXPECT_EQ(ResLoader::LoadAsset("ui/Price.txt")->GetSourceAs<TextAsset>()->GetText(), "42");
    EXPECT_EQ(ResLoader::LoadAsset("raw/50% #1.bin")->GetBytes().View(), "bytes");
    // Asking a loaded asset for some other path gives null and a logged 403, not an exception.
    EXPECT_FALSE(request->GetMainAsset()->Load("ui/Other.png"));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("path:ui/Other.png 403"));
}

// Start alone installs the shipped catalogue, which is enough to look paths up but not to
// download. Until Update has the server's configuration both kinds of request are turned down,
// each with its own text.
TEST_F(Loader, RefusesBadPathsAndDownloadsWhileOffline) {
    Ship(1, {{"a.txt"}});
    ASSERT_FALSE(Start());
    EXPECT_EQ(Load({"a.txt", ""}), "asset none");
    // The text shows the catalogue key, in lower case and with .ab added: B.txt becomes b.txt.ab.
    EXPECT_EQ(Load({"B.txt"}), "asset do not exist：b.txt.ab");
    // The catalogue knows this path, but the file is not shipped, so loading it would need a
    // download.
    EXPECT_EQ(Load({"a.txt"}), "please get config from network first:\"a.txt.ab\",\n");
    EXPECT_EQ(Download({"a.txt"}), "please get config from network first");
    ASSERT_FALSE(Update());
    EXPECT_EQ(Download({"", "a.txt"}), "asset path none");
    // A refusal is told through the callback too: three loads and two downloads make 5.
    EXPECT_EQ(callbacks, 5);
}

TEST_F(Loader, AnEmptyPathEndsTheBuildingButFailsOnlyALoadRequest) {
    Launch({{"raw/p1.bin", "one"}, {"raw/p2.bin", "two"}});
    std::vector<Outcome> seen;
    const auto record = [&](RequestBase& request) { seen.push_back(request.GetError()); };

    // What was found before the empty path is still downloaded, and the run succeeds.
    const Ref<DownloadRequest> download =
        ResLoader::CreateDownloadRequest(AssetPriority::High1, {"raw/p1.bin", ""}, false);
    // Building stops at the empty path, so raw/p1.bin is counted and the error is kept on the
    // request until it begins.
    EXPECT_EQ(download->GetMaxCount(), 1);
    EXPECT_EQ(download->GetError(), "asset path none");
    EXPECT_TRUE(ResLoader::BeginDownloadRequest(*download, record));
    EXPECT_TRUE(seen.empty());
    // There is work to do, so the begin has cleared the error of the building, and the callback
    // waits for the download.
    EXPECT_EQ(download->GetError(), std::nullopt);
    EXPECT_EQ(Finish(download), std::nullopt);
    EXPECT_THAT(seen, testing::ElementsAre(std::nullopt));
    EXPECT_TRUE(ResLoader::IsDownloaded("raw/p1.bin"));
    EXPECT_EQ(server.Requests("raw/p1").size(), 1u);

    // Begun again with nothing left to do, it has no error to tell, also once the catalogue changed.
    for (const bool isNewCatalogue : {false, true}) {
        seen.clear();
        if (isNewCatalogue) {
            const auto entries = LoaderState::Get().catalogue->GetEntries();
            // The copied entries still have raw/p1.bin as downloaded, so the request finds nothing
            // to do in the new catalogue either.
            LoaderState::Get().SetCatalogue(
                std::make_shared<Catalogue>(std::vector<CatalogueEntry>(entries.begin(), entries.end())));
        }
        EXPECT_TRUE(ResLoader::BeginDownloadRequest(*download, record));
        EXPECT_THAT(seen, testing::ElementsAre(std::nullopt)) << isNewCatalogue;
    }

    // With nothing to download the error is all it has to tell, at once.
    seen.clear();
    const Ref<DownloadRequest> empty = ResLoader::CreateDownloadRequest(AssetPriority::High1, {""}, false);
    EXPECT_TRUE(ResLoader::BeginDownloadRequest(*empty, record));
    EXPECT_THAT(seen, testing::ElementsAre("asset path none"));
    EXPECT_FALSE(empty->IsLoading());

    // A load request cannot give what it was asked for, so it ends at once and fetches nothing.
    seen.clear();
    const Ref<AssetRequest> load = ResLoader::CreateAssetsRequest(AssetPriority::High1, {"raw/p2.bin", ""});
    EXPECT_EQ(load->GetMaxCount(), 1);
    EXPECT_FALSE(ResLoader::BeginAssetRequest(*load, record));
    EXPECT_THAT(seen, testing::ElementsAre("asset none"));
    EXPECT_FALSE(load->IsLoading());
    // raw/p2.bin was found before the empty path, yet the failed begin leaves no pin on its entry.
    EXPECT_EQ(LoaderState::Get().FindEntry("raw/p2.bin")->operatingCount, 0);
    // Gives a download that was queued by mistake the time to reach the server.
    RunFrames(3);
    EXPECT_TRUE(server.Requests("raw/p2").empty());
}

// A failed request keeps its error until it is begun again. By then another request has fetched
// the file, so the new begin has no work, calls back at once and must not repeat the old 404.
TEST_F(Loader, ARequestBegunAgainWithNothingLeftDoesNotReportItsLastFailure) {
    Launch({{"raw/a"}});
    BetterWWW::DOWNLOAD_ERROR_RETRYTIME = -1;
    server.Spoil("raw/a", HttpFault::NotFound);
    const Ref<DownloadRequest> failed = BeginDownload({"raw/a"});
    EXPECT_THAT(Finish(failed), FailsWith("404 Not Found"));
    TakeProblems();
    server.Mend();
    EXPECT_FALSE(Download({"raw/a"}));

    EXPECT_TRUE(ResLoader::BeginDownloadRequest(*failed, [&](DownloadRequest&) { ++callbacks; }));
    // One call for the failure, one for the download in between and one for this begin.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(failed->GetError(), std::nullopt);
}

// Eight files of 10 bytes meet five slots. The stall halts each transfer halfway, so the size
// stands at 5 * 5 = 25 while five run and three wait.
TEST_F(Loader, RunsAsManyDownloadsAsThereAreSlots) {
    std::vector<GameFile> files;
    for (int number = 0; number < 8; ++number)
        files.push_back({"raw/" + std::to_string(number), "0123456789"});
    Launch(files);
    server.Spoil("raw/", HttpFault::Stall);
    const Ref<DownloadRequest> request = BeginDownload(ResLoader::GetAllAssetBundleNameList().value());
    ASSERT_TRUE(RunUntil([&] { return request->GetLoadSize() == 25; }));
    EXPECT_EQ(ResLoader::GetDownloadingCount(), 5);
    // The number on the last line equals the count of running downloads.
    EXPECT_THAT(ResLoader::GetDownloadingStatus(), testing::EndsWith("\n5:status:Download isDone:False \n"));
    server.Mend();
    EXPECT_FALSE(Finish(request));
    // Eight requests for eight files: after Mend the stalled transfers went on and were not asked
    // for again.
    EXPECT_EQ(server.Requests("raw/").size(), 8u);
}

// Needs no server: building a request looks at the catalogue and the data folder and transfers
// nothing. The number in an entry is its size, and the flag after it says that the file has been
// downloaded.
TEST_F(Loader, MeasuresADownloadByWhatWasMissingWhenItWasBuilt) {
    LoaderState::Get().SetCatalogue(std::make_shared<Catalogue>(std::vector<CatalogueEntry>{
        {"raw/a", "h", 300, true, true, {"raw/b"}},
        {"raw/b", "h", 700, true, true},
        {"raw/c", "h", 50, false, true, {"raw/a", "raw/c"}},
    }));
    // What is flagged is there: a request looks when it is built.
    WriteFile(data / "raw/a", std::string(300, 'a'));
    WriteFile(data / "raw/b", std::string(700, 'b'));
    struct Case {
        ResLoader::Names paths;
        bool containDownloaded;
        int32_t maxCount;
        int64_t maxSize;
        float progress;
    };
    // Sizes include the dependencies, and an entry counts once. raw/c needs itself and raw/a,
    // which needs raw/b: 50 + 300 + 700 = 1050, of which 1000 are there. Without
    // containDownloaded, files already there count for nothing, so a full cache gives size 0 and
    // progress 0 although the request is done.
    const Case cases[] = {
        {{"raw/a", "raw/b"}, true, 0, 1000, 1},
        {{"raw/a", "raw/b"}, false, 0, 0, 0},
        {{"raw/c", "raw/a"}, true, 1, 1050, 1000.0f / 1050},
        {{"raw/c", "raw/c"}, false, 1, 50, 0},
    };
    for (const Case& expected : cases) {
        const Ref<DownloadRequest> request =
            ResLoader::CreateDownloadRequest(AssetPriority::Low1, expected.paths, expected.containDownloaded);
        EXPECT_EQ(request->GetMaxCount(), expected.maxCount) << expected.paths[0];
        EXPECT_EQ(request->GetMaxSize(), expected.maxSize) << expected.paths[0];
        EXPECT_EQ(request->GetProgress(), expected.progress) << expected.paths[0];
        EXPECT_EQ(request->IsDone(), expected.maxCount == 0) << expected.paths[0];
    }

    // One that has gone since is missing before the request begins.
    std::filesystem::remove(data / "raw/b");
    // The flags still claim both files. The look at the disk finds raw/b gone, so 300 of 1000
    // bytes count as loaded, one download is left, and the mismatch is logged.
    const Ref<DownloadRequest> request =
        ResLoader::CreateDownloadRequest(AssetPriority::Low1, {"raw/a"}, true);
    EXPECT_EQ(request->GetMaxCount(), 1);
    EXPECT_EQ(request->GetMaxSize(), 1000);
    EXPECT_EQ(request->GetLoadSize(), 300);
    EXPECT_THAT(TakeProblems(), testing::Contains(testing::StartsWith("raw/b, which the catalogue has")));
}

// Loaded assets are left out when the request is built, so it is done before it begins and has
// nothing to pin.
TEST_F(Loader, ARequestOverLoadedAssetsEndsAtOnceWithoutPins) {
    Launch({{"a.txt", "{}", {"b.txt"}}, {"b.txt"}});
    EXPECT_FALSE(Load({"a.txt"}));
    const Ref<AssetRequest> request = ResLoader::CreateAssetsRequest(AssetPriority::Low1, {"b.txt", "a.txt"});
    EXPECT_EQ(request->GetMaxCount(), 0);
    EXPECT_EQ(request->GetLoadCount(), 0);
    EXPECT_TRUE(request->IsDone());
    // With nothing to count the progress stays at 0, so the end has to be read from IsDone and not
    // from a progress of 1.
    EXPECT_EQ(request->GetProgress(), 0);
    EXPECT_EQ(request->GetMainAsset(), ResLoader::LoadAsset("a.txt"));
    EXPECT_TRUE(ResLoader::BeginAssetRequest(*request, [&](AssetRequest&) { ++callbacks; }));
    // One call is from the load above; the other came from within the begin, with no frame in
    // between.
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(request->IsLoading());
    EXPECT_EQ(LoaderState::Get().FindEntry("a.txt.ab")->operatingCount, 0);
}

// Two requests pin one entry. Abort drops the callback at once but leaves the request to end later
// and keeps its pin until then; Dispose ends the request on the spot and gives its pin back, from
// 2 to 1.
TEST_F(Loader, AnAbortedOrDisposedRequestIsNeverCalledBack) {
    Launch({{"raw/a"}});
    server.Spoil("raw/a", HttpFault::Stall);
    const ResInfo& entry = *LoaderState::Get().FindEntry("raw/a");
    const Ref<AssetRequest> aborted = BeginLoad({"raw/a"});
    const Ref<DownloadRequest> disposed = BeginDownload({"raw/a"});
    EXPECT_EQ(entry.operatingCount, 2);
    EXPECT_TRUE(aborted->HasCallback());
    aborted->Abort();
    EXPECT_FALSE(aborted->HasCallback());
    disposed->Dispose();
    EXPECT_FALSE(disposed->IsLoading());
    EXPECT_EQ(entry.operatingCount, 1);
    // The server is still stalling, so the aborted request ends without an error and without its
    // download.
    EXPECT_FALSE(Finish(aborted));
    EXPECT_EQ(entry.operatingCount, 0);
    EXPECT_EQ(callbacks, 0);
    server.Mend();
}

// The damaged file keeps its size, so the damage shows when b.txt is loaded. a.txt waits for it
// and has to leave the load list when it fails, or a later frame would load a.txt without its
// dependency.
TEST_F(Loader, ADependencyThatFailsToLoadLeavesItsDependantUnloadedAndUnqueued) {
    Launch({{"a.txt", "{}", {"b.txt"}}, {"b.txt"}});
    EXPECT_FALSE(Download({"a.txt"}));
    Damage(data / "b.txt.ab");
    EXPECT_EQ(Load({"a.txt"}), "load ab failed");
    TakeProblems();
    // Gives a leftover in the load list the chance to be acted on before the flags are checked.
    RunFrames();
    const Asset& dependant = *ResLoader::LoadAsset("a.txt");
    EXPECT_FALSE(dependant.IsLoaded());
    EXPECT_FALSE(dependant.GetInfo().addToLoadList);
    // Succeeds because the damaged file does not stay in the cache and is fetched anew.
    EXPECT_FALSE(Load({"a.txt"}));
}

// raw/a has to be downloaded, while the shipped b.txt has just to be loaded, so each limit is
// tried on its own queue. At 0 the requests wait and do not fail.
TEST_F(Loader, ServesNoQueueWhoseLimitIsZero) {
    Launch({{"raw/a"}, {"b.txt", "{}", {}, true}});
    // Held in optionals so that the old limits can come back in the middle of the test, while the
    // requests are still waiting.
    std::optional<ScopedValue<int32_t>> downloads(std::in_place, ResLoader::maxDownloadThreadCount, 0);
    std::optional<ScopedValue<int32_t>> loads(std::in_place, ResLoader::maxAssetLoadThreadCount, 0);
    const Ref<DownloadRequest> download = BeginDownload({"raw/a"});
    const Ref<AssetRequest> load = BeginLoad({"b.txt"});
    RunFrames(5);
    EXPECT_TRUE(server.Requests("raw/").empty());
    EXPECT_FALSE(ResLoader::LoadAsset("b.txt")->IsLoaded());

    downloads.reset();
    loads.reset();
    EXPECT_FALSE(Finish(download));
    EXPECT_FALSE(Finish(load));
}

// The stall keeps the entry busy until the second request comes. High3 joins the work that Low2
// queued and does not raise its priority, yet it is served by the same transfer.
TEST_F(Loader, AQueuedEntryKeepsThePriorityOfTheRequestThatQueuedIt) {
    Launch({{"raw/a"}});
    server.Spoil("raw/a", HttpFault::Stall);
    const auto begin = [](AssetPriority priority) {
        const Ref<AssetRequest> request = ResLoader::CreateAssetRequest(priority, "raw/a");
        EXPECT_TRUE(ResLoader::BeginAssetRequest(*request, [](AssetRequest&) {}));
        return request;
    };
    const Ref<AssetRequest> first = begin(AssetPriority::Low2);
    RunFrames();
    const Ref<AssetRequest> second = begin(AssetPriority::High3);
    EXPECT_EQ(LoaderState::Get().FindEntry("raw/a")->priority, AssetPriority::Low2);
    server.Mend();
    EXPECT_FALSE(Finish(second));
}

// Setting the flag by hand after the begin promises a read that nobody started. A loader that
// relied on it would wait without end, so it has to log the mismatch and read the file itself.
TEST_F(Loader, AnAssetMarkedAsLoadingWithoutAReadIsReadAfresh) {
    Launch({{"a.txt", "{}", {}, true}});
    const Ref<AssetRequest> request = BeginLoad({"a.txt"});
    LoaderState::Get().FindEntry("a.txt.ab")->isLoading = true;
    EXPECT_FALSE(Finish(request));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("asset already load or download：a.txt.ab"));
}

// enableHC turns on the hash check for ordinary files; without it a corrupt raw/a is accepted, as
// the next test shows.
TEST_F(Loader, ABadDownloadFailsItsRequestsAndALaterOneSucceeds) {
    Launch({{"raw/a", "content"}}, R"(, "enableHC": true)");
    BetterWWW::DOWNLOAD_ERROR_RETRYTIME = -1;
    // Truncate is found by the size, while Corrupt gets past the size check and is found by the
    // hash. For Cut the words before the address are left open.
    const std::pair<HttpFault, const char*> cases[] = {
        {HttpFault::NotFound, "HTTP/1.1 404 Not Found url:http://"},
        {HttpFault::Cut, " url:http://"},
        {HttpFault::Truncate, "[download ab size error] url:"},
        {HttpFault::Corrupt, "AssetWriterError [download ab hash error] url:"},
    };
    for (const auto& [fault, error] : cases) {
        server.Spoil("raw/a", fault);
        // A second request over the same entry shows that one failed transfer fails both.
        const Ref<AssetRequest> other = BeginLoad({"raw/a"});
        EXPECT_THAT(Load({"raw/a"}), FailsWith(error));
        EXPECT_THAT(other->GetError(), FailsWith(error));
        EXPECT_THAT(TakeProblems(), Mentions("download asset failed:raw/a error:"));
        // Nothing of a bad transfer may stay under the final name, where it would look like a
        // finished download.
        EXPECT_FALSE(exists(data / "raw/a"));
        server.Mend();
    }
    {
        // A file stands where the data folder should be, so nothing can be created below it. The
        // old path returns at the end of the block, in time for the last load.
        const ScopedValue unwritable(Application::persistentDataPath, (data / catalogueFileName).string());
        EXPECT_THAT(Download({"raw/a"}), FailsWith("AssetWriterError cannot write"));
    }
    // A failed download request logs "download failed", a failed load request "download asset
    // failed".
    EXPECT_THAT(TakeProblems(), Mentions("download failed:raw/a error:"));
    EXPECT_FALSE(Load({"raw/a"}));
}

// enableHC is not set, so the corrupt raw/a is accepted, but a file under tsbytes is held against
// its hash all the same. The empty pattern spoils both addresses.
TEST_F(Loader, ChecksTheHashOfCodeEvenWhenToldNotTo) {
    Launch({{"tsbytes/main.bytes"}, {"raw/a"}});
    server.Spoil("", HttpFault::Corrupt);
    EXPECT_FALSE(Download({"raw/a"}));
    EXPECT_THAT(Download({"tsbytes/main.bytes"}), FailsWith("[download ab hash error]"));
    TakeProblems();
}

// raw/slow keeps the download request open while the load finds the damage in a.txt, so one bad
// file has two requests to fail. The file is removed and its flag cleared; the flag has to stay
// cleared over a restart, or a.txt would count as downloaded with no file behind it.
TEST_F(Loader, ADamagedCachedFileFailsAllWhoCountOnItAndIsFetchedAgain) {
    Launch({{"a.txt"}, {"raw/slow"}});
    EXPECT_FALSE(Download({"a.txt"}));
    Damage(data / "a.txt.ab");
    server.Spoil("raw/slow", HttpFault::Stall);
    const Ref<DownloadRequest> download = BeginDownload({"a.txt", "raw/slow"});
    EXPECT_EQ(Load({"a.txt"}), "load ab failed");
    EXPECT_EQ(Finish(download), "load ab failed");
    EXPECT_FALSE(exists(data / "a.txt.ab"));
    TakeProblems();

    server.Mend();
    ASSERT_FALSE(Start());
    EXPECT_FALSE(ResLoader::IsDownloaded("a.txt"));
    // After a start the server's configuration is needed again before a.txt can be fetched.
    ASSERT_FALSE(Update());
    EXPECT_FALSE(Load({"a.txt"}));
}

TEST_F(Loader, AnswersForPathsAsGivenAndGroupsKeysByTheirFirstPrefix) {
    Launch({{"ui/Price.txt", "42", {}, true}, {"ui/price2.txt"}, {"raw/b"}});
    EXPECT_FALSE(Download({"raw/b"}));
    // Paths are looked up without regard to case but given back as the caller wrote them.
    EXPECT_EQ(ResLoader::ValidStringList({"UI/Price.txt", "UI/absent"}), ResLoader::Names{"UI/Price.txt"});
    // ui/price2.txt fits the first and the second prefix and is listed once, in the group of the
    // first.
    EXPECT_EQ(ResLoader::GetAssetBundleNameList(ResLoader::Names{"ui/", "ui/price2", "raw/"}),
              (ResLoader::Names{"ui/price.txt.ab", "ui/price2.txt.ab", "raw/b"}));
    // At a limit of 0 the shipped file is listed, but neither raw/b, which is downloaded, nor
    // ui/price2.txt, which is still to be fetched.
    EXPECT_EQ(ResLoader::GetAssetNameListByDownloadSize(0), ResLoader::Names{"ui/price.txt.ab"});
    // A shipped file is found in the streaming folder and a downloaded one in the data folder; one
    // that is in neither has no local path.
    EXPECT_EQ(ResLoader::GetAssetLocalPath("UI/Price.txt"), (streaming / "ui/price.txt.ab").string());
    EXPECT_EQ(ResLoader::GetAssetLocalPath("raw/b"), (data / "raw/b").string());
    EXPECT_EQ(ResLoader::GetAssetLocalPath("ui/price2.txt"), std::nullopt);
}

// The server's address is taken over at launch. A later change of remoteResUrl does not reach it,
// but ChangeUrl does.
TEST_F(Loader, StaysWithItsServerUntilToldToChange) {
    Launch({{"raw/a"}});
    game::Config::remoteResUrl = "http://elsewhere/";
    EXPECT_THAT(ResLoader::GetAssetServerPath("raw/a").value(), testing::StartsWith(server.Url()));
    AssetCaching::ChangeUrl("http://mirror/");
    EXPECT_THAT(ResLoader::GetAssetServerPath("raw/a").value(),
                testing::StartsWith("http://mirror/assets/android/raw/a_"));
}

TEST_F(Loader, NoPathLeavesItsFolder) {
    Launch({{"raw/../../escape"}});
    // This path comes from the catalogue, the ones below from the caller; both are held to the
    // folder.
    EXPECT_THAT(Download({"raw/../../escape"}), FailsWith("leaves its folder"));
    TakeProblems();
    EXPECT_THROW(ResLoader::WriteLocalFileString("../escape", "x"), Error);
    // The length of 13 keeps the zero byte and the x behind it. System calls would stop at the
    // zero and open version.txt, so the name is refused.
    EXPECT_THROW(ResLoader::ReadLocalFileString(std::string("version.txt\0x", 13)), Error);

    // Two dots inside a name are no step upwards. The content is UTF-16 in little-endian order
    // with its mark FF FE, and reading turns it into plain "hi".
    ResLoader::WriteLocalFileString("a/b/note..txt", std::string("\xFF\xFEh\0i\0", 6));
    EXPECT_EQ(ResLoader::ReadLocalFileString("a/b/note..txt"), "hi");
    EXPECT_EQ(ResLoader::ReadLocalFileString("a/missing"), std::nullopt);
}

// Each file of the cycle is needed by another, and a.txt by itself too, so a clean up that waited
// for one nobody needs would unload none of them.
TEST_F(Loader, LoadsACycleAndUnloadsItInTheFullCleanUp) {
    Launch({{"a.txt", "", {"b.txt", "a.txt"}},
            {"b.txt", "", {"c.txt"}},
            {"c.txt", "", {"a.txt"}},
            {"kept.txt", "", {"needed.txt"}},
            {"needed.txt"}});
    EXPECT_FALSE(Load({"b.txt", "kept.txt"}));
    // needed.txt is not marked itself; it has to survive the clean up because kept.txt depends on
    // it.
    ResLoader::LoadAsset("kept.txt")->isUnloadAble = false;
    ASSERT_FALSE(Start());
    EXPECT_FALSE(IsInTable("a.txt"));
    EXPECT_TRUE(ResLoader::LoadAsset("needed.txt")->IsLoaded());
}

TEST_F(Loader, WalksAVeryDeepChain) {
    // A walk that called itself once per link could use up the stack at this depth.
    constexpr int depth = 50'000;
    std::vector<CatalogueEntry> entries;
    // Each link names the next. The last one names raw/50000, which the catalogue lacks and the
    // count leaves out, so the count equals the depth.
    for (int link = 0; link < depth; ++link)
        entries.push_back(
            {"raw/" + std::to_string(link), "h", 1, false, true, {"raw/" + std::to_string(link + 1)}});
    LoaderState::Get().SetCatalogue(std::make_shared<Catalogue>(std::move(entries)));
    EXPECT_EQ(ResLoader::CreateAssetRequest(AssetPriority::Low1, "raw/0")->GetMaxCount(), depth);
    EXPECT_EQ(ResLoader::CreateDownloadRequest(AssetPriority::Low1, {"raw/0"}, false)->GetMaxCount(), depth);
}

TEST_F(Loader, ReleasingAQueuedAssetFailsItsRequestAndSparesItsSuccessor) {
    Launch({{"a.txt"}});
    server.Spoil("a.txt", HttpFault::Stall);
    const Ref<AssetRequest> request = BeginLoad({"a.txt"});
    // Keeps the old object alive past its release, so that it can be released again once another
    // has taken its place.
    const Ref<Asset> stale = request->GetMainAsset();
    RunFrames();
    EXPECT_TRUE(ResLoader::ReleaseAsset("a.txt"));
    // The waiting request is not left hanging but ends with the key of the released asset in its
    // error.
    EXPECT_EQ(Finish(request), "asset released:a.txt.ab");

    server.Mend();
    EXPECT_TRUE(ResLoader::BeginAssetRequest(*request, [](AssetRequest&) {}));
    EXPECT_FALSE(Finish(request));
    // Both objects go by the same key. Releasing the stale one must not take the new one out of
    // the table.
    stale->ReleaseImmediate(false);
    EXPECT_TRUE(ResLoader::LoadAsset("a.txt")->IsLoaded());
}

TEST_F(Loader, CollectsWhatHasBeenIdleLongEnough) {
    Launch({{"a.prefab", R"({"name": "A"})", {"b.txt"}}, {"b.txt"}});
    EXPECT_FALSE(Load({"a.prefab"}));
    GameObject* instance = ResLoader::LoadAsset("a.prefab")->Instantiate(nullptr, false);
    // Even at an idle limit of 0 a living instance holds its asset.
    ResLoader::ClearMemory(0, true);
    EXPECT_TRUE(IsInTable("a.prefab"));

    instance->DestroyNow();
    ResLoader::ClearMemory(30, false);
    // 31 is over the limit of 30, but the LoadAsset that follows counts as a use and starts the
    // time anew. After another 31 without a use the prefab goes.
    AdvanceClock(31);
    ResLoader::LoadAsset("a.prefab");
    ResLoader::ClearMemory(30, false);
    EXPECT_TRUE(IsInTable("a.prefab"));
    AdvanceClock(31);
    ResLoader::ClearMemory(30, false);
    EXPECT_FALSE(IsInTable("a.prefab"));
    // The prefab needed b.txt until this pass, so the dependency outlives it for now.
    EXPECT_TRUE(IsInTable("b.txt"));

    EXPECT_FALSE(Load({"a.prefab"}));
    // With a limit of 0 and true a single call takes the dependency as well.
    ResLoader::ClearMemory(0, true);
    EXPECT_FALSE(IsInTable("b.txt"));
}

TEST_F(Loader, ANewComponentWaitsForRunningDownloadsAndDropsThem) {
    Launch({{"raw/a"}});
    server.Spoil("raw/a", HttpFault::Stall);
    const Ref<DownloadRequest> request = BeginDownload({"raw/a"});
    // Bytes have arrived, so the download is running and not merely queued when the second loader
    // appears.
    ASSERT_TRUE(RunUntil([&] { return request->GetLoadSize() > 0; }));
    // The new component starts a clean up that has to wait for running transfers: with the server
    // stalled it is still cleaning three frames later.
    GameObject::Create("next").AddComponent<ResLoader>();
    RunFrames(3);
    EXPECT_TRUE(ResLoader::IsCleaning());
    server.Mend();
    ASSERT_TRUE(RunUntil([] { return !ResLoader::IsCleaning(); }));
    // The clean up could end after Mend, but the result is dropped, with neither a flag nor a
    // callback.
    EXPECT_FALSE(ResLoader::IsDownloaded("raw/a"));
    EXPECT_EQ(callbacks, 0);
}

TEST_F(Loader, KeepsUrlContentsByAddressAndType) {
    Launch({});
    server.Serve("news", {"hello"});
    const auto create = [&](UrlAssetType type) {
        return ResLoader::CreateUrlAssetRequest(type, server.Url("news"), true);
    };
    const Ref<UrlAssetRequest> first = create(UrlAssetType::Text);
    EXPECT_TRUE(ResLoader::BeginUrlAssetRequest(*first, nullptr));
    ASSERT_TRUE(RunUntil([&] { return first->IsDone(); }));
    EXPECT_EQ(first->GetMainAsset()->text, "hello");
    // The same address and type give the same object without a fetch; asked for as bytes, the
    // address is a separate entry that has still to be fetched.
    EXPECT_EQ(create(UrlAssetType::Text)->GetMainAsset(), first->GetMainAsset());
    EXPECT_FALSE(create(UrlAssetType::Bytes)->IsDone());

    ResLoader::ClearMemory(0, false);
    // The clean up empties the object itself, so even a request that still holds it loses the
    // text.
    EXPECT_FALSE(first->GetMainAsset()->text);
    EXPECT_FALSE(create(UrlAssetType::Text)->IsDone());
}

TEST_F(Loader, AFailedUrlRequestNamesItsAddressAndATextFetchGivesTheErrorOrTheText) {
    Launch({});
    BetterWWW::DOWNLOAD_ERROR_RETRYTIME = -1;
    const std::string missing = server.Url("missing");
    const Ref<UrlAssetRequest> request = ResLoader::CreateUrlAssetRequest(UrlAssetType::Bytes, missing, true);
    EXPECT_TRUE(ResLoader::BeginUrlAssetRequest(*request, [&](UrlAssetRequest&) { ++callbacks; }));
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->GetError(), "HTTP/1.1 404 Not Found<url>:" + missing);
    EXPECT_FALSE(request->GetMainAsset());
    EXPECT_EQ(callbacks, 1);
    // A failure is not kept, or the address would go on failing without being asked again.
    EXPECT_FALSE(ResLoader::CreateUrlAssetRequest(UrlAssetType::Bytes, missing, true)->IsDone());

    server.Serve("empty", HttpReply{""});
    // An empty reply is a success with an empty text, which must stay distinct from nullopt, the
    // sign that no text came.
    const std::pair<std::string, ResLoader::Text> cases[] = {{"missing", std::nullopt}, {"empty", ""}};
    for (const auto& [path, text] : cases) {
        // The outer optional tells whether the callback has come at all, as each value inside may
        // be missing.
        std::optional<std::pair<ResLoader::Text, ResLoader::Text>> outcome;
        ResLoader::LoadTextFromFullUrl(
            server.Url(path),
            [&](ResLoader::Text error, ResLoader::Text received) { outcome.emplace(error, received); });
        ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->first.has_value(), !text) << path;
        EXPECT_EQ(outcome->second, text) << path;
    }
    EXPECT_THAT(TakeProblems(), testing::Each(testing::HasSubstr("404 Not Found")));

    // A request that is still loading is not begun again.
    server.Serve("slow", HttpReply{std::string(1000, 's')});
    server.Spoil("slow", HttpFault::Stall);
    const Ref<UrlAssetRequest> slow =
        ResLoader::CreateUrlAssetRequest(UrlAssetType::Bytes, server.Url("slow"), true);
    EXPECT_TRUE(ResLoader::BeginUrlAssetRequest(*slow, [&](UrlAssetRequest&) { ++callbacks; }));
    // The refused begin leaves the first callback in place, so the count still goes from 1 to 2.
    EXPECT_FALSE(ResLoader::BeginUrlAssetRequest(*slow, nullptr));
    server.Mend();
    ASSERT_TRUE(RunUntil([&] { return slow->IsDone(); }));
    EXPECT_EQ(callbacks, 2);
}

TEST_F(Loader, CollectsTheScriptHeapAFrameAfterItIsAsked) {
    Launch({});
    int collections = 0;
    // The collector refers to a local variable, so the old one has to be back before the test
    // ends.
    const ScopedValue<Action> collector(ResLoader::garbageCollector, [&] { ++collections; });
    ResLoader::ClearMemoryInternal(false);
    ResLoader::ClearMemory(0, true);
    ResLoader::ClearMemory(0, false);
    // A collection is put off to the next frame. Two of the three calls ask for one, and they are
    // not merged: one frame takes the count from 0 to 2.
    EXPECT_EQ(collections, 0);
    RunFrames();
    EXPECT_EQ(collections, 2);
}

}  // namespace
}  // namespace veltrane::test

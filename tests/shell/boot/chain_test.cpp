/*
 * Boots the tiny game against a test server and checks what the player is shown, what is logged
 * and which files are requested. A typical test ships an install, publishes a second version where
 * something must be downloaded, spoils transfers or catalogue entries, launches, and then steps
 * frames until a waiting text, a question or the script environment appears. The client advances
 * during frames, so faults and repairs have to be in place before the launch, answer or wait that
 * is to meet them. The number of catalogue requests tells a step that was merely repeated from a
 * boot that started over with a fresh catalogue.
 */
#include "base/md5.h"
#include "base/scoped_value.h"
#include "base/text.h"
#include "booted_game.h"
#include "core/command_query.h"
#include "core/config.h"
#include "engine/canvas/raw_image.h"
#include "engine/content/graphics/picture.h"
#include "resources/transfer/better_www.h"
#include "shell/boot/loading_view.h"
#include "support/game/served_release.h"
#include "support/process_state.h"
#include "support/sockets/peer.h"

namespace veltrane::test {
namespace {

using namespace testing;

// The pause is shared by the whole process and grows with each question that nobody sees, so tests
// that count on a first pause of 2 seconds need it back at its starting value.
const bool kept = KeepAsAtStart(BootComponent::unansweredPauseMs);

struct Chain : BootedGame {
    // Version 2 has something for every step to download.
    void ShipAndPublishMore() {
        // The order matters: the install is made with the first edition of the view and the
        // release published afterwards has the second, so the two differ and the view has to be
        // downloaded.
        Ship();
        Replace("content/ui/LoadingView.prefab", "first edition", "second edition");
        Publish();
    }

    // The pattern has to match the whole text, which is why callers escape literal parentheses.
    // Value yields a plain bool, so frames that still show another text do not count as failures.
    static bool AwaitWaitingText(const std::string& pattern) {
        return BootUntil([&] { return testing::Value(TextOf("Waiting"), MatchesRegex(pattern)); });
    }
};

TEST_F(Chain, WaitingTextFollowsTheDownloads) {
    ShipAndPublishMore();
    // The steps stand in the order in which the boot reaches them. Both 49 and 50 are accepted
    // because the shown percentage is rounded down: a stall at 0.499 shows 49, one at 0.5 shows
    // 50.
    const std::pair<const char*, const char*> steps[] = {
        {"exeinfo", "请稍候，正在进入游戏\\.\\.\\."},
        {"assetbundleconfiglist", "请稍候，正在进入游戏\\((49|50)%\\)"},
        {"loadingview", "请稍候，正在加载启动画面\\((49|50)%\\)"},
        {"tsbytes/", "请稍候，正在加载启动文件\\((49|50)%\\)"},
    };
    Launch();
    // The client goes on only during frames, so the next stall is in place in time.
    for (const auto& [path, text] : steps) {
        // Mend names no path, so it has to come before Spoil, or it would lift the new stall along
        // with the old one.
        server.Mend();
        server.Spoil(path, HttpFault::Stall);
        ASSERT_TRUE(AwaitWaitingText(text)) << TextOf("Waiting");
    }
    server.Mend();
    ASSERT_TRUE(BootToScripts());
    EXPECT_FALSE(GameObject::Find("Bar")) << "it is hidden";
    RunFrames();
    // No step may leave a timer running once the scripts have started.
    EXPECT_EQ(TimerContainer::Shared().GetCount(), 0);
}

TEST_F(Chain, IosShowsAFixedTextTranslatedByTheBuiltInDocument) {
    // The list alternates the MD5 of a source text with its translation. The hash must be of
    // exactly the text that the client looks up, including its ASCII comma and four dots, or the
    // translation is not found.
    Write("builtin/nativeEN.json",
          R"({"strings": [")" + Md5Hex("请稍后,正在读取本地场景资源中....") + R"(", "Reading"]})");
    ShipAndPublishMore();
    // On the desktop this same stall shows a percentage; here the whole text has to be the
    // translation, with no number after it.
    server.Spoil("assetbundleconfiglist", HttpFault::Stall);
    Launch(Platform::Ios);
    EXPECT_TRUE(AwaitWaitingText("Reading"));
}

TEST_F(Chain, EachFailingStepAsksAndIsRepeated) {
    ShipAndPublishMore();
    // The language step and the view step ask the same question, so the logged warning is what
    // tells them apart.
    const std::tuple<const char*, const char*, const char*> steps[] = {
        {"vconfig", "load update list failed：", "加载更新列表失败，是否重试"},
        {"i18n/", "load lang failed：", "加载启动画面失败，是否重试"},
        {"loadingview", "load loading view failed：", "加载启动画面失败，是否重试"},
        {"tsbytes/lib", "load launch files error：", "加载启动文件失败，是否重试"},
    };
    // Each fault is used up by one request, so the repeat after OK succeeds and the boot runs on
    // into the next fault. They are all set before the launch for that reason.
    for (const auto& step : steps) server.Spoil(std::get<0>(step), HttpFault::NotFound, 1);
    Launch();
    for (const auto& [path, warning, question] : steps) {
        ASSERT_EQ(AwaitQuestion(), question) << path;
        EXPECT_THAT(TakeProblems(), HasLine(warning));
        Answer(true);
    }
    EXPECT_TRUE(BootToScripts());
    EXPECT_FALSE(Application::GetExitCode());
}

TEST_F(Chain, ServerDownAsksAgainAfterRetryAndQuitsOnCancel) {
    Ship();
    Listener down;
    down.Refuse();
    Launch();
    // Launch overwrites the arguments, so the address of the refusing listener can only be added
    // after it, and before the first frame is run.
    Application::arguments.push_back("res_url=http://" + down.Address() + "/");
    // The first question is answered with OK and has to come back; the second is cancelled. The
    // wait uses steps of 0.3 seconds, which pass a minute in 200 frames, where the 0.001 of
    // BootUntil would take 60000.
    for (const bool retry : {true, false}) {
        // Refused transfers are tried again for a minute.
        ASSERT_TRUE(RunUntil([] { return GameObject::Find("Question"); }, 0.3));
        EXPECT_EQ(AwaitQuestion(), "加载更新列表失败，是否重试");
        EXPECT_THAT(TakeProblems(), HasLine("load update list failed："));
        EXPECT_FALSE(Application::GetExitCode());
        Answer(retry);
    }
    EXPECT_EQ(Application::GetExitCode(), 0);
}

// The name comes with the install, but the module with the scripts of the server, which may publish it later.
TEST_F(Chain, EntryModuleThatTheScriptsLackIsAskedForUntilTheServerHasIt) {
    ShipAndDropTheEntryModule();
    Launch();
    // Round 0 answers without changing anything on the server, so the same question must return.
    // Round 1 publishes the module before it answers, so that the retry finds it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(AwaitQuestion(), "加载启动文件失败，是否重试");
        EXPECT_THAT(TakeProblems(),
                    ElementsAre("the published scripts have no entry module \"main\" "
                                "(tsbytes/main.bytes), which RootScript of the boot scene names"));
        // The missing module is noticed before a script environment exists, so nothing has to be
        // torn down for the retry.
        EXPECT_FALSE(JVM::GetJsEnv());
        if (round == 1) {
            Write("scripts/main.js", "console.log('main is here');");
            NameTheEntryModule("main");
            Publish();
        }
        Answer(true);
    }
    ASSERT_TRUE(BootToScripts());
    EXPECT_THAT(TakeInfos(), Contains("main is here"));
}

// Each round brings a bundle that the catalogue vouches for, but that does not open.
TEST_F(Chain, ScriptsThatNeverLoadAreGivenUpAfterThreeRoundsAndOkFetchesTheCatalogueAgain) {
    Ship();
    Publish();
    ServedRelease release(folder / "server", 2);
    // The intact bundle is read before the loop, because Vouch gives the entry other contents and
    // the damaged versions are made from the original bytes.
    const std::string bundle =
        ReadFile(release.folder / AppendHash("tsbytes/lib.ab", release.Find("tsbytes/lib.ab").hashCode));
    // One file is cut in half, one is empty, and one keeps 120 genuine bytes followed by a ZIP
    // entry signature with filler where its header should be.
    const std::string damaged[] = {bundle.substr(0, bundle.size() / 2), "",
                                   bundle.substr(0, 120) + "PK\x03\x04" + std::string(40, 'x')};
    Launch();
    for (size_t round = 0; round < std::size(damaged); ++round) {
        release.Vouch("tsbytes/lib.ab", damaged[round]);
        release.Save();
        // The answer comes after Save, since it makes the client fetch the catalogue again. Round
        // 0 has no question to answer yet: the launch itself fetches the first damaged bundle.
        if (round > 0) Answer(true);
        ASSERT_EQ(AwaitQuestion(), "加载启动文件失败，是否重试") << round;
        EXPECT_THAT(TakeProblems(), Contains(StartsWith("load tsbytes failed：")).Times(3)) << round;
        // Each round fetches the bundle three times but the catalogue once, so the totals are 3, 6
        // and 9 against 1, 2 and 3. The mended round below makes the fourth catalogue request.
        EXPECT_EQ(server.Requests("tsbytes/lib_").size(), 3 * (round + 1)) << round;
        EXPECT_EQ(server.Requests("assetbundleconfiglist_2").size(), round + 1) << round;
    }
    release.Mend();
    Answer(true);
    ASSERT_TRUE(BootToScripts());
    EXPECT_EQ(server.Requests("assetbundleconfiglist_2").size(), 4u);
    TakeProblems();
}

// An entry that the client refuses, of a catalogue that the server mends under the same version, which the
// device holds already.
struct Refusal {
    const char* name;
    // Besides choosing the entry to spoil, the key decides whether the script question or the view
    // question is expected.
    const char* key;
    // It gets the release as well as the entry, because some cases add further entries or serve
    // further files. It runs before Save, which publishes its changes.
    void (*spoil)(ServedRelease& release, CatalogueEntry& entry);
};
// GoogleTest finds this by its name and prints the case with it; otherwise it would dump the bytes
// of the pointers.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
struct RefusedEntries : Chain, WithParamInterface<Refusal> {};

TEST_P(RefusedEntries, AreGivenUpAfterThreeRoundsAndOkFetchesTheMendedCatalogue) {
    // A failed transfer is otherwise tried again for a while, and BootUntil lets only 0.001
    // seconds pass in a frame. The old value returns at the end of the test.
    const ScopedValue quickly(BetterWWW::DOWNLOAD_ERROR_RETRYTIME, -1.0f);
    ShipAndPublishMore();
    ServedRelease release(folder / "server", 2);
    GetParam().spoil(release, release.Find(GetParam().key));
    release.Save();
    const bool isScript = IsScriptPath(GetParam().key);
    Launch();
    for (int round = 1; round <= 3; ++round) {
        ASSERT_EQ(AwaitQuestion(), isScript ? "加载启动文件失败，是否重试" : "加载启动画面失败，是否重试")
            << round;
        EXPECT_THAT(TakeProblems(),
                    HasLine(isScript ? "load launch files error：" : "load loading view failed："))
            << round;
        // The first two answers repeat the step with the catalogue already held. Only the third
        // makes the client fetch it again, which gives the total of 2 after the loop.
        EXPECT_EQ(server.Requests("assetbundleconfiglist_2").size(), 1u) << round;
        // The repair has to precede the third answer, as that one triggers the new fetch. Mending
        // earlier would go unnoticed, because the held catalogue has the same version.
        if (round == 3) release.Mend();
        Answer(true);
    }
    ASSERT_TRUE(BootToScripts());
    EXPECT_EQ(server.Requests("assetbundleconfiglist_2").size(), 2u);
}

constexpr char wrongHash[] = "0123456789";

// The genuine bytes are served under the wrong name, so the request is answered and the refusal
// comes from comparing hashes, not from a missing file.
void ServeUnderAWrongHash(ServedRelease& release, CatalogueEntry& entry) {
    release.Serve(AppendHash(entry.url, wrongHash),
                  ReadFile(release.folder / AppendHash(entry.url, entry.hashCode)));
    // This has to come last, because the old hash is still needed above to find the file.
    entry.hashCode = wrongHash;
}

// The size case leaves the hash right and claims one byte more than is served. The last case is
// the only one outside the scripts, so it alone expects the question about the loading view.
INSTANTIATE_TEST_SUITE_P(Of, RefusedEntries,
                         Values(Refusal{"NameLeavingItsFolder", "tsbytes/lib.ab",
                                        [](ServedRelease& release, CatalogueEntry&) {
                                            // The size agrees with the ten bytes served below.
                                            // They are served as lib.ab, which is what the name
                                            // comes to once the ".." is resolved, so a client that
                                            // did ask for it would get an answer.
                                            release.entries.push_back({"tsbytes/../lib.ab", wrongHash, 10});
                                            release.Serve(AppendHash("lib.ab", wrongHash), "0123456789");
                                        }},
                                Refusal{"HashThatNeverMatches", "tsbytes/lib.ab", &ServeUnderAWrongHash},
                                Refusal{"SizeThatNeverMatches", "tsbytes/lib.ab",
                                        [](ServedRelease&, CatalogueEntry& entry) { ++entry.size; }},
                                Refusal{"DuplicateName", "tsbytes/lib.ab",
                                        [](ServedRelease& release, CatalogueEntry& entry) {
                                            // The original entry stays correct, so the catalogue
                                            // lists one name twice with different hashes.
                                            CatalogueEntry copy = entry;
                                            copy.hashCode = wrongHash;
                                            release.entries.push_back(copy);
                                        }},
                                Refusal{"LoadingViewWithAHashThatNeverMatches", "ui/loadingview.prefab.ab",
                                        &ServeUnderAWrongHash}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of the loading view that the catalogue vouches for but that does not open. Each round shows the
// install's own view, fetches the server's file again and starts over; after the third the boot asks.
struct UnopenedView : Chain, WithParamInterface<const char*> {};

TEST_P(UnopenedView, IsGivenUpAfterThreeRoundsForTheInstallsOwnAndOkFetchesTheCatalogueAgain) {
    Ship();
    Publish();
    ServedRelease release(folder / "server", 2);
    // Vouch makes the catalogue agree with these bytes, so the download passes its checks and the
    // failure comes only when the file is opened.
    release.Vouch(GetParam(), std::string(4096, 'x'));
    release.Save();
    // The name is taken after Vouch, which changes the hash. It is kept because, after Mend, it
    // still counts the requests for the damaged file: 3 before the answer and 3 after it.
    const std::string served = AppendHash(GetParam(), release.Find(GetParam()).hashCode);
    Launch();
    ASSERT_EQ(AwaitQuestion(), "加载启动画面失败，是否重试");
    EXPECT_THAT(
        TakeProblems(),
        Contains(HasSubstr(fmt::format("load loading view failed：{} did not open in 3 rounds", GetParam())))
            .Times(1));
    EXPECT_EQ(server.Requests(served).size(), 3u);
    const size_t requests = server.Requests().size();
    // Ten seconds are longer than the first pause of 2 seconds after which an unseen question is
    // taken as yes, so a box that is up must really wait for the player.
    RunFor(10);
    EXPECT_TRUE(GameObject::Find("Question"));
    EXPECT_EQ(server.Requests().size(), requests) << "it goes on without an answer";

    release.Mend();
    Answer(true);
    ASSERT_TRUE(BootToScripts());
    EXPECT_EQ(server.Requests(served).size(), 3u);
    TakeProblems();
}

INSTANTIATE_TEST_SUITE_P(, UnopenedView,
                         Values("ui/loadingview.prefab.ab", "ui/fixedmessagebox.prefab.ab",
                                "images/loadingpage/0.png.ab"),
                         [](const auto& info) {
                             // Test names may not contain slashes or dots.
                             // "ui/loadingview.prefab.ab" becomes "loadingview";
                             // "images/loadingpage/0.png.ab" gives "loadingpage", which has no dot
                             // and is kept whole.
                             const std::string name = Split(info.param, '/')[1];
                             return name.substr(0, name.find('.'));
                         });

// Without a box to ask with, yes is taken after a pause that doubles each time, up to a minute.
TEST(UnansweredQuestion, WaitsLongerEachTime) {
    // The using declaration makes Ask callable from the test.
    struct Asker : BootComponent {
        using BootComponent::Ask;
    };
    std::vector<double> pauses;
    for (int round = 0; round < 7; ++round) {
        bool answered = false;
        Asker::Ask("nobody sees this", [&](bool yes) { answered = yes; });
        const double asked = Time::GetPreciseRealtime();
        // The boot component would drive the timers.
        for (int step = 0; step < 1000 && !answered; ++step) {
            // The clock moves in half seconds, so a pause of 60 seconds takes 120 of the 1000
            // steps allowed. The limit only keeps a question that is never answered from hanging
            // the test.
            AdvanceClock(0.5);
            TimerContainer::Shared().Update();
        }
        pauses.push_back(Time::GetPreciseRealtime() - asked);
    }
    // The sixth pause would double to 64 and is held at 60, as is the seventh.
    EXPECT_THAT(pauses, ElementsAre(2, 4, 8, 16, 32, 60, 60));
    TakeProblems();
}

// The percentage rounds down the product in single precision, which makes 0.29 show 29 %.
TEST_F(Chain, PercentageRoundsDownTheSinglePrecisionProduct) {
    Ship();
    Launch();
    ASSERT_TRUE(BootToScripts());
    // 0.29f is slightly below 0.29. Times 100 in single precision it rounds to exactly 29, while
    // in double precision it would stay at 28.9999992 and show 28. 0.999f gives about 99.9 and
    // must not be rounded up to 100.
    const std::pair<float, const char*> cases[] = {
        {0, "(0%)"}, {0.29f, "(29%)"}, {0.999f, "(99%)"}, {1, "(100%)"}};
    for (const auto& [progress, text] : cases) {
        LoadingView::SetText("({0}%)", progress);
        EXPECT_EQ(TextOf("Waiting"), text) << progress;
    }
}

TEST_F(Chain, SecondRunKeepsTheViewAndItsWaitingText) {
    Ship();
    Launch();
    ASSERT_TRUE(BootToScripts());
    const Handle<GameObject> view = GameObject::Find("LoadingView");
    server.Spoil("exeinfo", HttpFault::Stall);
    // The view outlives the first run, so its text is cleared; what appears afterwards must have
    // been written by the second run, which the stall holds at that step.
    GameObject::Find("Waiting")->GetComponent<Engine::Text>()->SetText("");
    SceneManager::LoadScene("root");
    ASSERT_TRUE(AwaitWaitingText("请稍候，正在进入游戏..."));
    server.Mend();
    ASSERT_TRUE(BootToScripts());
    // The handle still refers to the view of the first run. With that one gone, any view found by
    // name would be a second one made by the second run.
    view->DestroyNow();
    EXPECT_FALSE(GameObject::Find("LoadingView")) << "there is a second view";
}

TEST_F(Chain, ShowsTheMostSpecificPictureOfThisGame) {
    // Each picture has its own width, so the width of the loaded texture tells which was chosen: 3
    // means that the channel picture won over the one under images, and that the one in folder 8
    // was passed over.
    for (const auto& [path, width] :
         {std::pair("channel/loadingPage/7", 3), {"images/loadingPage/7", 4}, {"channel/loadingPage/8", 5}})
        Write(std::string("content/") + path + "/0.png",
              Picture{width, 1, std::vector<Color32>(width)}.EncodePng());
    Replace("game.json", R"("ui/*")", R"("ui/*", "channel/*")");
    Ship();
    Launch();
    ASSERT_TRUE(BootToScripts());
    EXPECT_EQ(GameObject::Find("Picture")->GetComponent<RawImage>()->GetTexture()->GetWidth(), 3);
}

TEST(CommandLine, TakesAddressAndGameOnlyTogether) {
    // With the warning that says why a value is not taken.
    const std::tuple<const char*, const char*, int32_t, const char*> cases[] = {
        {"res_url=alone", "built-in", 1,
         "[from line cmd set] res_url=alone is ignored: res_url and game_id are taken only together"},
        {"game_id=3", "built-in", 1,
         "[from line cmd set] game_id=3 is ignored: res_url and game_id are taken only together"},
        {"res_url=a&game_id=seven", "a", 1, nullptr},
        {"launch?res_url=b&game_id=7", "b", 7, nullptr},
    };
    // The values are set once and not for each case, so an ignored argument must leave them as the
    // previous case did. The third case takes the address but keeps game 1, because "seven" is no
    // number.
    game::Config::remoteResUrl = "built-in";
    game::Config::gameid = 1;
    for (const auto& [query, url, id, warning] : cases) {
        Application::arguments = {query};
        // Without this, the arguments of the previous case could still be the ones that are read.
        CommandQuery::Clear();
        root::ApplyCommandLine();
        EXPECT_THAT(std::pair(game::Config::remoteResUrl, game::Config::gameid), Pair(url, id)) << query;
        const std::vector<std::string> problems = TakeProblems();
        if (warning) {
            EXPECT_THAT(problems, ElementsAre(StartsWith(warning))) << query;
        } else {
            EXPECT_THAT(problems, IsEmpty()) << query;
        }
    }
}

TEST_F(Chain, BrowserRetriesAfterAPauseWhileItHasNoBox) {
    // The view and the box have to come from the server.
    Ship();
    Replace("content/ui/LoadingView.prefab", "first edition", "second edition");
    // The changed order serves only to make the box differ from the installed one.
    Replace("content/ui/FixedMessageBox.prefab", R"("sortingOrder": 1)", R"("sortingOrder": 2)");
    Publish();
    const std::tuple<const char*, const char*, const char*> steps[] = {
        {"vconfig", "加载更新列表失败：", "加载更新列表失败，是否重试"},
        {"i18n/", "加载语言包出错：", "加载启动画面失败，是否重试"},
        {"loadingview", "加载启动画面出错：", "加载启动画面失败，请重试"},
    };
    for (const auto& step : steps) server.Spoil(std::get<0>(step), HttpFault::NotFound, 1);
    // Or it might be loaded by the time the view fails.
    server.Spoil("fixedmessagebox", HttpFault::NotFound, 1);
    Launch(Platform::Browser);
    for (const auto& [path, warning, question] : steps) {
        std::vector<std::string> problems;
        ASSERT_TRUE(BootUntil([&] {
            // TakeProblems empties the log at each poll, so the lines are gathered here; the
            // warning checked below may have come in an earlier frame than the line that ends the
            // wait.
            std::ranges::move(TakeProblems(), back_inserter(problems));
            return testing::Value(problems, Contains(EndsWith(std::string("cannot be shown: ") + question)));
        })) << path;
        EXPECT_THAT(problems, HasLine(warning));
        // The step may fail on another of its files before this one has even been asked for.
        ASSERT_TRUE(RunUntil([&] { return !server.Requests(path).empty(); })) << path;
        RunFor(1);
        // One second is shorter than the first pause of 2 seconds, so a second request by now
        // would mean that the step was repeated without waiting.
        EXPECT_THAT(server.Requests(path), SizeIs(1)) << path;
        RunFor(1);
    }
    ASSERT_TRUE(BootToScripts());
    EXPECT_EQ(TextOf("Waiting"), "");
    EXPECT_THAT(TakeInfos(), IsSupersetOf({"加载语言包成功", "初始化LoadingView", "执行JS..."}));
    TakeProblems();
}

}  // namespace
}  // namespace veltrane::test

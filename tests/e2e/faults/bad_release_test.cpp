#include <csignal>
#include <thread>

#include "disturbed_update.h"
#include "support/frames.h"
#include "support/game/bundle_bomb.h"
#include "support/game/served_release.h"

namespace veltrane::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One device, whose data folder is never wiped, through releases that have bricked devices before.
class BadRelease : public DisturbedUpdate {
protected:
    void PublishNext() {
        Replace("scripts/lib/greeting.js", fmt::format("hello {}", version),
                fmt::format("hello {}", version + 1));
        Publish();
        ++version;
    }
    void PlayTheRelease() {
        ChildProcess client = Start();
        ExpectRecovery(client, data, version);
    }

    // The scripts fail three rounds in a row, each with one line of what is wrong with the bundle, after
    // which the client waits for an answer to its question.
    void AwaitTheQuestion(std::string_view cause) {
        ChildProcess client = Start();
        const auto failures = [&] {
            const std::string log = client.GetOutput();
            return CountOf(log, "load tsbytes failed：") + CountOf(log, "load launch files error：");
        };
        ASSERT_TRUE(RunUntil([&] { return failures() >= 3 || client.HasEnded(); })) << client.GetOutput();
        const size_t requests = server.Requests().size();
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(failures(), 3u) << client.GetOutput();
        EXPECT_EQ(CountOf(client.GetOutput(), fmt::format("{}\n", cause)), 3u) << client.GetOutput();
        EXPECT_EQ(server.Requests().size(), requests) << "it goes on without an answer";
        EXPECT_FALSE(client.HasEnded()) << client.GetErrors();
        client.Signal(SIGTERM);
        client.Wait();
    }

    // The client names what is wrong in one line and waits for an answer to its question.
    void AwaitTheQuestionAfter(std::string_view line) {
        ChildProcess client = Start();
        ASSERT_TRUE(client.WaitForAnyOutput({line})) << client.GetOutput();
        const size_t requests = server.Requests().size();
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(CountOf(client.GetOutput(), line), 1u) << client.GetOutput();
        EXPECT_EQ(server.Requests().size(), requests) << "it goes on without an answer";
        EXPECT_FALSE(client.HasEnded()) << client.GetErrors();
        EXPECT_THAT(client.GetOutput(), HasNoStack());
        client.Signal(SIGTERM);
        client.Wait();
    }

    int version = 1;
};

TEST_F(BadRelease, LeavesADeviceThatTheNextGoodReleaseBringsToTheGame) {
    Ship();
    Play();

    // A file becomes a folder, and the folder a file again.
    Write("content/raw/levels", "all levels in one");
    PublishNext();
    PlayTheRelease();
    fs::remove(game / "content/raw/levels");
    Write("content/raw/levels/one.txt", "the first level");
    PublishNext();
    PlayTheRelease();
    fs::remove_all(game / "content/raw/levels");
    Write("content/raw/levels", "all levels in one again");
    PublishNext();
    PlayTheRelease();

    // A hostile catalogue puts a bundle below the scripts' own, where each download would take the other's
    // place.
    PublishNext();
    ServedRelease hostile(folder / "server", version);
    const CatalogueEntry lib = hostile.Find("tsbytes/lib.ab");
    hostile.entries.push_back({"tsbytes/root.bytes.ab/evil.ab", lib.hashCode, lib.size});
    hostile.Serve(AppendHash("tsbytes/root.bytes.ab/evil.ab", lib.hashCode),
                  ReadFile(hostile.folder / AppendHash(lib.url, lib.hashCode)));
    hostile.Save();
    // The line names the release, not the catalogue's format, and no stack of the client's follows it.
    AwaitTheQuestionAfter(
        fmt::format("[version file error]   version:{} message:the catalogue names tsbytes/root.bytes.ab as "
                    "a file and as "
                    "a folder, of tsbytes/root.bytes.ab/evil.ab\n",
                    version));
    hostile.Mend();
    PlayTheRelease();

    // A hostile catalogue names a raw file twice, so that the scripts would get the other's bytes for it.
    PublishNext();
    ServedRelease twice(folder / "server", version);
    const std::string other = "other levels";
    twice.entries.push_back(
        {"raw//levels", ShortMd5(other), static_cast<int32_t>(other.size()), false, true});
    twice.Serve(AppendHash("raw//levels", ShortMd5(other)), other);
    twice.Save();
    AwaitTheQuestionAfter("the catalogue names one file twice, as raw/levels and as raw//levels");
    twice.Mend();
    PlayTheRelease();

    // A script bundle that the catalogue vouches for does not open, until the server mends that version.
    PublishNext();
    ServedRelease broken(folder / "server", version);
    const CatalogueEntry& sound = broken.Find("tsbytes/lib.ab");
    broken.Vouch(sound.url, ReadFile(broken.folder / AppendHash(sound.url, sound.hashCode)).substr(0, 200));
    broken.Save();
    AwaitTheQuestion("lib.ab: Not a zip archive");
    broken.Mend();
    PlayTheRelease();

    // Script bundles of a few hundred kibibytes that unpack to more than a bundle may hold: one that claims
    // all of it, and one whose entries claim a kibibyte each.
    const DeflatedZeros zeros = DeflateZeros(160 << 20);
    const std::pair<uint32_t, std::string_view> bombs[] = {
        {zeros.size, "lib/b.bytes is too large: the entries would unpack to more than 256 MiB"},
        {1024, "lib/a.bytes is not of the size that it claims"},
    };
    for (const auto& [claimed, cause] : bombs) {
        PublishNext();
        ServedRelease bombed(folder / "server", version);
        bombed.Vouch("tsbytes/lib.ab",
                     BombBundle(zeros, {"tsbytes/lib/a.bytes", "tsbytes/lib/b.bytes"}, claimed));
        bombed.Save();
        AwaitTheQuestion(cause);
        bombed.Mend();
        PlayTheRelease();
    }

    // A file of the loading view that the catalogue vouches for is no bundle.
    PublishNext();
    ServedRelease unopened(folder / "server", version);
    unopened.Vouch("ui/loadingview.prefab.ab", std::string(4096, 'x'));
    unopened.Save();
    AwaitTheQuestionAfter("load loading view failed：ui/loadingview.prefab.ab did not open in 3 rounds");
    unopened.Mend();
    PlayTheRelease();

    PublishNext();
    PlayTheRelease();
    EXPECT_EQ(ReadFile(data / "raw/levels"), "all levels in one again");
}

// Releases whose files would take the place of what the client keeps for itself: the player's preferences,
// the catalogue in use and the version file. Each is refused with one line and the question, and the
// preferences outlive them all.
TEST_F(BadRelease, NoneTakesThePlaceOfTheClientsOwnFiles) {
    // Fetches every file that the catalogue lists, as a game that downloads all at once does.
    Replace("scripts/root.js", R"(["raw/"])", R"([""])");
    Ship();
    Play();
    const std::string preferences = R"({"coins": 7})";
    WriteFile(data / "preferences.json", preferences);
    for (const char* key : {"preferences.json/x.ab", "assetbundleconfiglist.ab", "version.txt/x"}) {
        SCOPED_TRACE(key);
        PublishNext();
        ServedRelease hostile(folder / "server", version);
        const std::string content = "not the client's";
        hostile.entries.push_back(
            {key, ShortMd5(content), static_cast<int32_t>(content.size()), false, true});
        hostile.Serve(AppendHash(key, ShortMd5(content)), content);
        hostile.Save();
        AwaitTheQuestionAfter(fmt::format(
            "the catalogue names {}: its download would take the place of the client's own ", key));
        EXPECT_EQ(ReadFile(data / "preferences.json"), preferences);
        hostile.Mend();
        PlayTheRelease();
        EXPECT_EQ(ReadFile(data / "preferences.json"), preferences);
    }
}

}  // namespace
}  // namespace veltrane::test

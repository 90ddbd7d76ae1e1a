#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "disturbed_update.h"

namespace veltrane::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

struct Scenario {
    const char* name;
    int before;       // the version on the device; 0 for a first install
    int interrupted;  // the one on offer when the client is killed
    int after;        // the one on offer at the next start
};

constexpr Scenario scenarios[] = {
    {"FirstInstall", 0, 1, 1},
    {"FirstInstallThenNewerVersion", 0, 2, 3},
    {"Update", 1, 2, 2},
    {"UpdateThenNewerVersion", 1, 2, 3},
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class Kill : public DisturbedUpdate, public WithParamInterface<Scenario> {
protected:
    // Each version has its own scripts and loading view, and changes a third of the raw files.
    void PackVersions() {
        for (int version = 1; version <= GetParam().after; ++version) {
            Write("scripts/lib/greeting.js", fmt::format("export const greeting = 'hello {}';", version));
            Replace("content/ui/LoadingView.prefab", " edition", "+ edition");
            for (int file = 0; file < 12; ++file) {
                if (version == 1 || file % 3 == version % 3)
                    Write(fmt::format("content/raw/{}.bin", file),
                          std::string(20'000 * (file + 1), '0' + version));
            }
            version == 1 ? Ship() : Publish();
        }
    }

    void Offer(int version) { server.Serve("assets/android/version.txt", {std::to_string(version)}); }

    void RestoreDevice() const {
        fs::remove_all(data);
        fs::copy(device, data, fs::copy_options::recursive);
    }

    // By their names on the server.
    static void AddFlagged(const fs::path& cache, std::set<std::string>& names) {
        for (const CatalogueEntry& entry : ReadCatalogue(cache)) {
            if (entry.downloaded) names.insert("assets/android/" + AppendHash(entry.url, entry.hashCode));
        }
    }

    const fs::path device = folder / "device";  // the data folder as each round finds it
};

TEST_P(Kill, NextStartRunsTheRightBytesAndFetchesNothingTwice) {
    PackVersions();
    create_directory(device);
    if (GetParam().before > 0) {
        Offer(GetParam().before);
        Play({"--data", device});
    }

    // An undisturbed run tells how many moments there are to choose from.
    Offer(GetParam().interrupted);
    RestoreDevice();
    const auto start = std::chrono::steady_clock::now();
    ChildProcess undisturbed = StartWith(data);
    ASSERT_EQ(undisturbed.Wait(), 0) << undisturbed.GetErrors();
    const auto duration = std::chrono::steady_clock::now() - start;
    const size_t operations = CountOf(undisturbed.GetErrors(), "file: ");
    ASSERT_GT(operations, 0);

    std::mt19937 random(GetParam().before * 10 + GetParam().after);
    int kills = 0;
    for (int round = 0; kills < Rounds(16) / std::ssize(scenarios); ++round) {
        const double moment = std::uniform_real_distribution()(random);
        SCOPED_TRACE(fmt::format("round {}, at {:.3f} of the run", round, moment));
        Offer(GetParam().interrupted);
        RestoreDevice();

        // Most of the time passes between file operations, so every other round counts those instead.
        const bool byClock = round % 2 == 0;
        const size_t killAt = byClock ? 0 : 1 + static_cast<size_t>(moment * operations);
        ChildProcess victim = StartWith(data, {fmt::format("FAULT_KILL_AT={}", killAt)});
        if (byClock) {
            std::this_thread::sleep_for(duration * moment);
            victim.Signal(SIGKILL);
        }
        ASSERT_THAT(victim.Wait(), AnyOf(128 + SIGKILL, 0)) << victim.GetOutput() << victim.GetErrors();
        kills += victim.Wait() != 0;
        ExpectFlaggedFilesAreWhole(data);

        std::set<std::string> flagged;
        AddFlagged(device, flagged);
        AddFlagged(data, flagged);
        Offer(GetParam().after);
        const size_t earlierRequests = server.Requests().size();
        ChildProcess next = Start();
        ASSERT_NO_FATAL_FAILURE(ExpectRecovery(next, data, GetParam().after));
        const std::vector<HttpRequest> requests = server.Requests();
        for (const HttpRequest& request : std::span(requests).subspan(earlierRequests))
            EXPECT_FALSE(flagged.contains(request.path)) << request.path;
    }
}

INSTANTIATE_TEST_SUITE_P(During, Kill, ValuesIn(scenarios));

}  // namespace
}  // namespace veltrane::test

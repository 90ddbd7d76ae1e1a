// An up-to-date headless start of the sample, without its video and with the tiny test game's scripts.

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "base/error.h"
#include "support/figures.h"
#include "support/http/http_server.h"
#include "support/observed_run.h"

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

// Odd, so that the median is a true middle: index 11 / 2 = 5 of the sorted values, with five on
// either side.
constexpr int runs = 11;
constexpr char firstFrameLine[] = "ChangeScene to root", entryLine[] = "entry module";

// The stretches of a start, each with the log line that ends it.
constexpr std::pair<const char*, const char*> stretches[] = {
    {"loading the program, the install and the splash scene", firstFrameLine},
    {"boot scene, shipped list, cached catalogue", "load local lang"},
    {"loading view, installer check, version files", "standard:"},
    {"configuration, review list, language pack", "load extra lang finished"},
    {"script bundles, starting the engine and the bridge", "backend:"},
    {"entry module", entryLine},
};

using bench::ObservedRun;

// To its end, which must be a success.
ObservedRun Run(std::vector<std::string> command) {
    // Without a stop condition, Observe waits for the program's own end. The status is the raw
    // one, so death by a signal is not 0 either.
    ObservedRun run = bench::Observe(command);
    if (run.status != 0) throw Error(command[0] + " failed");
    return run;
}

// std::invoke lets the measure be a member pointer or a function. The list must not be empty; with
// an even count this gives the upper of the two middle values.
template <class Measure>
double Median(const std::vector<ObservedRun>& all, Measure measure) {
    std::vector<double> values;
    for (const ObservedRun& run : all) values.push_back(std::invoke(measure, run));
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void PackGame(const fs::path& folder) {
    const fs::path game = folder / "game";
    create_directories(game);
    for (const char* part : {"game.json", "builtin", "content"})
        copy(fs::path("sample") / part, game / part, fs::copy_options::recursive);
    // Copied second and with skip_existing, so a file under content/i18n that the sample already
    // brought stays as it is.
    for (const char* part : {"scripts", "content/i18n"})
        copy(fs::path("tests/e2e/game") / part, game / part,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    remove(game / "builtin/splashVideo.txt");
    // Packing comes last, when the game folder is complete, and fills both the folder that main
    // serves and the install that it starts.
    Run({TOOL_PROGRAM, "pack", game, "--version", "1", "--server", folder / "server", "--install",
         folder / "install"});
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / fmt::format("veltrane-startup-{}", getpid());
    PackGame(folder);
    const test::HttpServer server(folder / "server");
    // The frame limit only ends a start that gets stuck.
    const std::vector<std::string> play{
        CLIENT_PROGRAM, "--install",     folder / "install",
        "--data",       folder / "data", "--headless",
        "--frames",     "3000",          "res_url=" + server.Url() + "&game_id=1"};
    // This start is not recorded. It shares the data folder with the measured ones, which
    // therefore find what a first start leaves there.
    Run(play);

    std::vector<ObservedRun> node, bare, client;
    // The three programs alternate, so that a change in the machine's load touches all the medians
    // alike.
    for (int round = 0; round < runs; ++round) {
        node.push_back(Run({"node", "-e", "0"}));
        bare.push_back(Run({CLIENT_PROGRAM, "--help"}));
        client.push_back(Run(play));
    }
    remove_all(folder);

    const double nodeTime = Median(node, &ObservedRun::milliseconds);
    const auto frameOfEntry = [](const ObservedRun& run) {
        const std::string& line = run.Find(entryLine).text;
        // The frame number follows the last space. stod skips that space and stops at the newline,
        // so a line that ends in " 37" gives 37.
        return std::stod(line.substr(line.rfind(' ')));
    };
    // The limit moves with the machine: when node takes 40 ms, the first frame must come within 60
    // ms.
    bench::ReportAtMost(
        "start to first frame",
        Median(client, [](const ObservedRun& run) { return run.Find(firstFrameLine).milliseconds; }),
        1.5 * nodeTime, "ms", fmt::format("node -e 0: {:.0f} ms", nodeTime));
    bench::ReportAtMost("start to entry module", Median(client, frameOfEntry), 40, "frames");
    bench::ReportAtMost("start to entry module, peak memory", Median(client, &ObservedRun::peakMebibytes),
                        120, "MiB");

    bench::Report("start-up: the program alone (--help)", Median(bare, &ObservedRun::milliseconds), "ms");
    const char* previous = nullptr;
    // A stretch begins where the one before it ended, so the table must keep the order of the log.
    // Ends at 120 and 300 ms give lengths of 120 and 180 ms.
    for (const auto& [what, end] : stretches) {
        const auto length = [&](const ObservedRun& run) {
            return run.Find(end).milliseconds - (previous ? run.Find(previous).milliseconds : 0);
        };
        bench::Report(fmt::format("start-up: {}", what), Median(client, length), "ms");
        previous = end;
    }
}

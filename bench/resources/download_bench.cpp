/*
 * Downloads the same 500 files with curl and with the resource loader, from an nginx on this
 * machine, and compares the times. A round runs curl and then the loader twice, with and without
 * the hash check, each from an empty target. The loader runs inside paced frames, as in a game,
 * which also yields the main thread's work per frame and the growth in memory. One warm-up round
 * is set aside and the rest are reduced to medians.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "base/files.h"
#include "core/config.h"
#include "engine/platform/system_info.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/res_loader.h"
#include "support/figures.h"

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

constexpr int fileCount = 500;
// Each row is the median of these rounds.
constexpr int countedRounds = 5;
constexpr int32_t fileSize = 1 << 20;
// The pace of the simulated game, about 16.7 ms a frame.
constexpr std::chrono::duration<double> frameTime(1.0 / 60);

// Waits for the command to end, and treats any status but zero as a failure.
void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw Error("failed: " + command);
}

// Serves a scratch folder, which goes with it.
class Nginx {
public:
    Nginx() {
        // Derives a port between 20,000 and 29,999 from the process id, so that runs side by side
        // rarely meet: process 12,345 gets 22,345.
        const int port = 20'000 + getpid() % 10'000;
        // Doubled braces come out of fmt as single ones. The relative paths in the configuration
        // are resolved against the folder given with -p.
        WriteFile(folder / "nginx.conf", fmt::format(R"(
            pid nginx.pid;
            events {{}}
            http {{
                access_log off; sendfile on;
                client_body_temp_path t; proxy_temp_path t; fastcgi_temp_path t; uwsgi_temp_path t; scgi_temp_path t;
                server {{ listen 127.0.0.1:{}; root site; }}
            }})",
                                                     port));
        url = fmt::format("http://127.0.0.1:{}/", port);
        // By default nginx goes into the background once it is listening, so this returns while
        // the server keeps running.
        Run(command);
    }
    ~Nginx() {
        // Run throws when a command fails, and an exception that left a destructor would end the
        // process.
        Guarded([&] { Run(command + " -s stop"); });
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Has to stay above command, whose initializer reads it: members are initialized in the order
    // of their declaration.
    const fs::path folder = fs::temp_directory_path() / fmt::format("veltrane-download-{}", getpid());
    // The path to nginx is relative, so the bench has to be started from the folder that holds
    // build.
    const std::string command =
        fmt::format("build/deps/nginx/usr/sbin/nginx -p '{}' -c nginx.conf -e error.log", folder.string());
    std::string url;
};

// Writes the files under the names that clients ask for, with the hash in the name, and returns
// the catalogue entries that describe them.
std::vector<CatalogueEntry> PublishFiles(const fs::path& site) {
    std::string content(fileSize, '\0');
    // A generator with its default seed gives the same noise on every run.
    std::ranges::generate(content, std::mt19937());
    std::vector<CatalogueEntry> entries;
    for (int index = 0; index < fileCount; ++index) {
        const std::string key = fmt::format("raw/{}.bin", index);
        // Writing the key over the first bytes makes each file differ, at an unchanged size. It
        // has to come before the hash is taken in the next line.
        content.replace(0, key.size(), key);
        entries.push_back({key, ShortMd5(content), fileSize, false, true});
        WriteFile(site / serverAssetFolder / AppendHash(key, entries.back().hashCode), content);
    }
    return entries;
}

// The yardstick: one curl process fetches every file, up to 25 at a time, from a list of addresses
// and targets.
double MeasureCurl(const fs::path& folder, const std::vector<CatalogueEntry>& entries) {
    std::string list;
    for (const CatalogueEntry& entry : entries) {
        list += fmt::format("url = \"{}\"\noutput = \"{}\"\n",
                            AssetCaching::GetUrl(entry.url, entry.hashCode), (folder / entry.url).string());
    }
    WriteFile(folder / "list", list);
    // Flushes what earlier steps left to be written, so that the disk is not still busy with it
    // while the clock runs.
    sync();
    const double seconds = bench::SecondsFor([&] {
        Run(fmt::format(
            "curl --no-progress-meter --fail --create-dirs --parallel --parallel-max 25 -K '{}/list'",
            folder.string()));
    });
    // Removed after the clock has stopped, which also gives the next round an empty folder.
    fs::remove_all(folder);
    return seconds;
}

struct Figures {
    double seconds = 0;
    double frameWork = 0;  // seconds, at the 99th percentile
    // The highest reading above the one at the start, in bytes.
    int64_t memoryGrowth = 0;
};

Figures MeasureLoader(const std::vector<CatalogueEntry>& entries, bool checkHashes) {
    // Without this the files of the run before would still be there, and there would be nothing to
    // download.
    AssetCaching::CleanCache();
    if (const auto error = AssetCaching::StoreCatalogue(BundleCatalog::Write(entries), 1))
        throw Error(*error);
    LoaderState::Get().SetCatalogue(std::make_shared<Catalogue>(entries));
    // The one setting in which the two loader runs of a round differ.
    ResLoader::abConfig = ABConfig{.enableHC = checkHashes};
    sync();

    Figures figures;
    std::vector<double> frames;
    const int64_t memoryBefore = SystemInfo::GetMemoryInUse();
    const auto request = ResLoader::CreateDownloadRequest(AssetPriority::High1,
                                                          *ResLoader::GetAllAssetBundleNameList(), false);
    figures.seconds = bench::SecondsFor([&] {
        ResLoader::BeginDownloadRequest(*request, [](DownloadRequest&) {});
        while (request->IsLoading()) {
            const auto start = std::chrono::steady_clock::now();
            frames.push_back(bench::SecondsFor(&FrameLoop::RunFrame));
            // Sampled once after each frame, so a peak that comes and goes within a frame is not
            // seen.
            figures.memoryGrowth =
                std::max(figures.memoryGrowth, SystemInfo::GetMemoryInUse() - memoryBefore);
            // Sleeps out the rest of the frame, but not after the last one, which would add idle
            // time to the result.
            if (request->IsLoading()) std::this_thread::sleep_until(start + frameTime);
        }
    });
    if (request->GetError()) throw Error(*request->GetError());
    std::ranges::sort(frames);
    // Of 200 sorted frames this takes index 198, so a single outlier does not decide the figure.
    figures.frameWork = frames[frames.size() * 99 / 100];
    return figures;
}

// One of each, curl first, and the loader with and without the hash check in the order that `checkedFirst`
// gives, so that neither always comes after the other.
struct Round {
    double curl = 0;
    Figures plain, checked;
};

Round MeasureRound(const fs::path& folder, const std::vector<CatalogueEntry>& entries, bool checkedFirst) {
    Round round;
    round.curl = MeasureCurl(folder / "curl", entries);
    // The references only choose which field each run fills, so a result lands under its own name
    // in either order.
    Figures& first = checkedFirst ? round.checked : round.plain;
    Figures& second = checkedFirst ? round.plain : round.checked;
    first = MeasureLoader(entries, checkedFirst);
    second = MeasureLoader(entries, !checkedFirst);
    Logger::Info(fmt::format("curl {:.2f} s, the loader {:.2f} s, with the hash check {:.2f} s", round.curl,
                             round.plain.seconds, round.checked.seconds));
    return round;
}

// Sorts one figure taken from each round and returns the middle one; for an even number it would
// be the upper of the two in the middle.
template <class Figure>
double Median(const std::vector<Round>& rounds, Figure figure) {
    std::vector<double> values;
    for (const Round& round : rounds) values.push_back(figure(round));
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Measure() {
    // Declared first, so it outlives everything else here and stops nginx only at the end, also
    // when something below throws.
    const Nginx server;
    game::Config::remoteResUrl = server.url;
    // Lies within the server's folder, so the destructor removes the cache along with it.
    Application::persistentDataPath = server.folder / "cache";
    GameObject::Create("root").AddComponent<ResLoader>();
    ResLoader::isRemote = true;

    const std::vector<CatalogueEntry> entries = PublishFiles(server.folder / "site");
    // The first round costs more than the later ones, whatever runs in it, so it is left out of the figures.
    const Round warmUp = MeasureRound(server.folder, entries, false);
    std::vector<Round> rounds;
    // Even rounds start with the hash check and odd ones without it, so of the five, three and
    // two.
    for (int round = 0; round < countedRounds; ++round)
        rounds.push_back(MeasureRound(server.folder, entries, round % 2 == 0));

    const double curl = Median(rounds, [](const Round& round) { return round.curl; });
    const std::string reference = fmt::format("curl: {:.2f} s", curl);
    bench::Report(
        "the round that warms up, left out: downloading 500 files of 1 MiB", warmUp.plain.seconds, "s",
        fmt::format("curl: {:.2f} s, with the hash check: {:.2f} s", warmUp.curl, warmUp.checked.seconds));
    // The limit moves with the curl time of this same run: 2 s for curl allows the loader 3 s.
    bench::ReportAtMost("downloading 500 files of 1 MiB",
                        Median(rounds, [](const Round& round) { return round.plain.seconds; }), curl * 1.5,
                        "s", reference);
    bench::Report("the same with the hash check",
                  Median(rounds, [](const Round& round) { return round.checked.seconds; }), "s", reference);
    // An eighth of a frame at 60 frames a second, about 2.1 ms.
    bench::ReportAtMost("main thread per frame while downloading, 99th percentile",
                        Median(rounds, [](const Round& round) { return round.plain.frameWork; }) * 1000,
                        frameTime.count() * 1000 / 8, "ms");
    // Takes the worst of all counted rounds, with and without the check, since a median would hide
    // a single large growth.
    double memoryGrowth = 0;
    for (const Round& round : rounds)
        memoryGrowth =
            std::max({memoryGrowth, double(round.plain.memoryGrowth), double(round.checked.memoryGrowth)});
    bench::ReportAtMost("memory growth while downloading", memoryGrowth / double(1 << 20), 100, "MiB");
}

}  // namespace

int main() {
    // Stays a failure unless Measure returns normally; an exception skips the assignment, and the
    // shutdown below still runs.
    int status = EXIT_FAILURE;
    Guarded([&] {
        Measure();
        status = EXIT_SUCCESS;
    });
    FrameLoop::Shutdown();
    return status;
}

// An up-to-date headless start of the sample, without its video and with the tiny test game's scripts.

#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/error.h"
#include "support/figures.h"
#include "support/http/http_server.h"

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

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

struct Run {
    struct Line {
        std::string text;
        double milliseconds;  // since the program was started
    };

    const Line& Find(std::string_view part) const {
        for (const Line& line : lines) {
            if (line.text.find(part) != std::string::npos) return line;
        }
        throw Error(fmt::format("the log lacks \"{}\"", part));
    }

    std::vector<Line> lines;
    double milliseconds = 0;
    double peakMebibytes = 0;
};

Run Observe(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0) throw Error("cannot make a pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t process;
    if (posix_spawnp(&process, arguments[0], &files, nullptr, arguments.data(), environ) != 0)
        throw Error("cannot start " + command[0]);
    posix_spawn_file_actions_destroy(&files);
    close(output[1]);

    Run run;
    std::FILE* log = fdopen(output[0], "r");
    for (char line[4096]; std::fgets(line, sizeof line, log);) run.lines.push_back({line, elapsed()});
    std::fclose(log);
    int status = 0;
    rusage usage{};
    if (wait4(process, &status, 0, &usage) != process || status != 0) throw Error(command[0] + " failed");
    run.milliseconds = elapsed();
    run.peakMebibytes = usage.ru_maxrss / 1024.0;
    return run;
}

template <class Measure>
double Median(const std::vector<Run>& all, Measure measure) {
    std::vector<double> values;
    for (const Run& run : all) values.push_back(std::invoke(measure, run));
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void PackGame(const fs::path& folder) {
    const fs::path game = folder / "game";
    create_directories(game);
    for (const char* part : {"game.json", "builtin", "content"})
        copy(fs::path("sample") / part, game / part, fs::copy_options::recursive);
    for (const char* part : {"scripts", "content/i18n"})
        copy(fs::path("tests/e2e/game") / part, game / part,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    remove(game / "builtin/splashVideo.txt");
    Observe({TOOL_PROGRAM, "pack", game, "--version", "1", "--server", folder / "server", "--install",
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
    Observe(play);

    std::vector<Run> node, bare, client;
    for (int run = 0; run < runs; ++run) {
        node.push_back(Observe({"node", "-e", "0"}));
        bare.push_back(Observe({CLIENT_PROGRAM, "--help"}));
        client.push_back(Observe(play));
    }
    remove_all(folder);

    const double nodeTime = Median(node, &Run::milliseconds);
    const auto frameOfEntry = [](const Run& run) {
        const std::string& line = run.Find(entryLine).text;
        return std::stod(line.substr(line.rfind(' ')));
    };
    bench::ReportAtMost("start to first frame",
                        Median(client, [](const Run& run) { return run.Find(firstFrameLine).milliseconds; }),
                        1.5 * nodeTime, "ms", fmt::format("node -e 0: {:.0f} ms", nodeTime));
    bench::ReportAtMost("start to entry module", Median(client, frameOfEntry), 40, "frames");
    bench::ReportAtMost("start to entry module, peak memory", Median(client, &Run::peakMebibytes), 120,
                        "MiB");

    bench::Report("start-up: the program alone (--help)", Median(bare, &Run::milliseconds), "ms");
    const char* previous = nullptr;
    for (const auto& [what, end] : stretches) {
        const auto length = [&](const Run& run) {
            return run.Find(end).milliseconds - (previous ? run.Find(previous).milliseconds : 0);
        };
        bench::Report(fmt::format("start-up: {}", what), Median(client, length), "ms");
        previous = end;
    }
}

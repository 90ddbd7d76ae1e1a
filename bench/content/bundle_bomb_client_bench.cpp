// The client against a server whose release has bundle bombs among its script bundles, as a hostile server
// could publish them: each one four entries of 256 MiB of zeros that claim their true size. The boot loads
// every script bundle at once, so what counts is the client's peak memory until it gives up and asks whether
// to try again, after its three rounds of the script step.

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "support/figures.h"
#include "support/game/bundle_bomb.h"
#include "support/game/served_release.h"
#include "support/http/http_server.h"
#include "support/observed_run.h"

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t entrySize = 256u << 20;
constexpr int entriesPerBundle = 4;
constexpr double longestSeconds = 20;

size_t CountOf(const std::vector<bench::ObservedRun::Line>& lines, std::string_view part) {
    return std::ranges::count_if(lines,
                                 [&](const auto& line) { return line.text.find(part) != line.text.npos; });
}

void Pack(const fs::path& game, const fs::path& folder, int version, bool install) {
    std::vector<std::string> command{
        TOOL_PROGRAM, "pack", game, "--version", std::to_string(version), "--server", folder / "server"};
    if (install) command.insert(command.end(), {"--install", folder / "install"});
    if (bench::Observe(command).status != 0) throw Error("packing failed");
}

// The tiny test game, shipped as version 1, with version 2 on the server bombed.
void Publish(const fs::path& folder, const test::DeflatedZeros& zeros, int bombs) {
    const fs::path game = folder / "game";
    fs::create_directories(folder);
    fs::copy("tests/e2e/game", game, fs::copy_options::recursive);
    Pack(game, folder, 1, true);
    WriteFile(game / "content/raw/level.txt", "the release that the bombs come with");
    Pack(game, folder, 2, false);
    test::ServedRelease bombed(folder / "server", 2);
    for (int number = 0; number < bombs; ++number) {
        std::vector<std::string> paths;
        for (int entry = 0; entry < entriesPerBundle; ++entry)
            paths.push_back(fmt::format("tsbytes/bomb{}/{}.bytes", number, entry));
        const std::string key = fmt::format("tsbytes/bomb{}.ab", number);
        bombed.entries.push_back({.url = key});
        bombed.Vouch(key, test::BombBundle(zeros, paths, entrySize));
    }
    bombed.Save();
}

}  // namespace

int main() {
    const test::DeflatedZeros zeros = test::DeflateZeros(entrySize);
    for (const int bombs : {1, 10}) {
        const fs::path folder = fs::temp_directory_path() / fmt::format("veltrane-bomb-client-{}", getpid());
        Publish(folder, zeros, bombs);
        const test::HttpServer server(folder / "server");
        const bench::ObservedRun run = bench::Observe(
            {CLIENT_PROGRAM, "--install", folder / "install", "--data", folder / "data", "--headless",
             "--frames", "1000000", "res_url=" + server.Url() + "&game_id=7"},
            [](const auto& lines) { return CountOf(lines, "load tsbytes failed") >= 3; }, longestSeconds);
        const size_t failures = CountOf(run.lines, "load tsbytes failed");
        fs::remove_all(folder);
        bench::ReportAtMost(
            fmt::format("peak memory, a headless client whose release has {} bomb{} among its script bundles",
                        bombs, bombs == 1 ? "" : "s"),
            run.peakMebibytes, 700, "MiB",
            failures >= 3 ? "asked after 3 failed rounds"
                          : fmt::format("{} failed rounds in {:.0f} s", failures, longestSeconds));
    }
}

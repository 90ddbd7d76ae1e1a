// Script bundles that claim far more than they hold, as a hostile server could publish them: each one is four
// entries of 256 MiB of zeros, about a mebibyte on the wire. The boot loads every script bundle at once, so
// ten of them are loaded side by side here, and the peak memory of the process is what counts. Then the same
// entries claim to be small, and must be cut off where their claim ends.
//   bundle_bomb_bench [bundles]    default: 1, then 10, each in a process of its own

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/content/asset_bundle.h"
#include "engine/scene/logger.h"
#include "support/figures.h"
#include "support/game/bundle_bomb.h"
#include "support/observed_run.h"

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t entrySize = 256u << 20;
constexpr int entriesPerBundle = 4;

std::string BombBundle(const test::DeflatedZeros& zeros, int number, uint32_t claimed) {
    std::vector<std::string> paths;
    for (int entry = 0; entry < entriesPerBundle; ++entry)
        paths.push_back(fmt::format("tsbytes/bomb{}/{}.bytes", number, entry));
    return test::BombBundle(zeros, paths, claimed);
}

struct Outcome {
    int refused = 0, failed = 0, loaded = 0;
};

// As the boot does: every bundle opened and loading before any has ended.
Outcome Load(const test::DeflatedZeros& zeros, int bundles, uint32_t claimed) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("veltrane-bomb-{}", getpid());
    std::vector<Ref<AssetBundle>> loading;
    Outcome outcome;
    for (int number = 0; number < bundles; ++number) {
        const fs::path file = folder / fmt::format("bomb{}.ab", number);
        WriteFile(file, BombBundle(zeros, number, claimed));
        try {
            loading.push_back(AssetBundle::Open(file));
            loading.back()->BeginLoad(0);
        } catch (const std::exception& failure) {
            if (++outcome.refused == 1) Logger::Info(failure.what());
        }
    }
    for (const Ref<AssetBundle>& bundle : loading) {
        while (bundle->KeepWaiting()) usleep(1000);
        if (const auto& error = bundle->GetError()) {
            if (++outcome.failed == 1) Logger::Info(*error);
        } else {
            ++outcome.loaded;
        }
    }
    fs::remove_all(folder);
    return outcome;
}

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int count, char** arguments) {
    // The peak of a process only grows, so each number of bundles has one of its own.
    if (count == 1) {
        const std::string self = fs::read_symlink("/proc/self/exe");
        for (const char* bundles : {"1", "10"}) {
            for (const auto& line : bench::Observe({self, bundles}).lines) {
                if (line.text.starts_with("| ")) fmt::print("{}", line.text);
            }
        }
        return 0;
    }
    const int bundles = std::stoi(arguments[1]);
    const test::DeflatedZeros zeros = test::DeflateZeros(entrySize);
    const auto report = [&](const char* claims, uint32_t claimed) {
        const Outcome outcome = Load(zeros, bundles, claimed);
        bench::ReportAtMost(
            fmt::format("peak memory, {} bundle{} of {} x {} MiB of zeros ({} KiB each) that claim {}",
                        bundles, bundles == 1 ? "" : "s", entriesPerBundle, entrySize >> 20,
                        (zeros.bytes.size() * entriesPerBundle) >> 10, claims),
            PeakMebibytes(), 700, "MiB",
            fmt::format("{} refused, {} failed, {} loaded", outcome.refused, outcome.failed, outcome.loaded));
    };
    // Lies about the size come second, since the peak of the process only grows.
    report("it", entrySize);
    report("1 KiB", 1024);
}

/*
 * Measures how the loader copes with large catalogues. One part times reading a catalogue and
 * beginning a load of everything in it, at two sizes, to show how the time grows. The other times
 * a download request whose files are all in the cache already. Both work on the shared
 * LoaderState, so each leaves it without requests or a catalogue when it ends.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/res_loader.h"
#include "support/figures.h"

using namespace veltrane;

namespace {

// Reading a catalogue, then building and beginning a load request over all of it; the best of five.
double MeasureSeconds(int count) {
    std::vector<CatalogueEntry> entries;
    for (int index = 0; index < count; ++index) {
        entries.push_back(
            {fmt::format("models/group{}/item{}.prefab.ab", index / 100, index), "0123456789", 1000});
        // Every tenth entry is the base of the nine after it: 31 to 39 depend on 30, which has no
        // dependency itself. The loader thus has dependencies to resolve for nine entries in ten.
        if (index % 10 != 0) entries.back().dependencies.push_back(entries[index / 10 * 10].url);
    }
    // Written once, outside the timing, since only reading is to be measured.
    std::string bytes = BundleCatalog::Write(entries);

    LoaderState& state = LoaderState::Get();
    double best = infinity;
    for (int round = 0; round < 5; ++round) {
        best = std::min(best, bench::SecondsFor([&] {
                            state.SetCatalogue(AssetCaching::ReadCatalogue(bytes, nullptr));
                            const auto request = ResLoader::CreateAssetsRequest(
                                AssetPriority::High1, *ResLoader::GetAllAssetBundleNameList());
                            if (!ResLoader::BeginAssetRequest(*request, [](AssetRequest&) {}))
                                throw Error(*request->GetError());
                        }));
        // Clears up outside the timed part, so that each round starts from an empty scheduler and
        // has to read the catalogue anew.
        state.scheduler.DisposeRequests();
        state.SetCatalogue(nullptr);
    }
    return best;
}

// A download request over files that the catalogue has as downloaded and that are all in the cache, made and
// begun in one frame, as scripts do: it looks at each of them once. The median of five.
double MeasureCheckSeconds(int count) {
    // The process id keeps runs that overlap out of each other's cache folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("bench-{}", getpid());
    Application::persistentDataPath = data;
    std::vector<CatalogueEntry> entries;
    for (int index = 0; index < count; ++index) {
        const std::string content = fmt::format("file {}", index);
        // The entry states the true size of the content that is written to the cache below, so
        // that the two agree.
        entries.push_back({fmt::format("models/group{}/item{}.prefab.ab", index / 100, index), "0123456789",
                           static_cast<int32_t>(content.size()), true});
        AssetCaching::WriteToCache(entries.back().url, content);
    }
    std::string bytes = BundleCatalog::Write(entries);
    LoaderState& state = LoaderState::Get();
    state.SetCatalogue(AssetCaching::ReadCatalogue(bytes, nullptr));
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        rounds.push_back(bench::SecondsFor([&] {
            const auto request = ResLoader::CreateDownloadRequest(
                AssetPriority::High1, *ResLoader::GetAllAssetBundleNameList(), false);
            // A count above zero would mean that files are waiting to be downloaded, and the time
            // would then be that of another path.
            if (request->GetMaxCount() != 0) throw Error("the files are not all counted as there");
            ResLoader::BeginDownloadRequest(*request, [](DownloadRequest&) {});
        }));
    }
    state.scheduler.DisposeRequests();
    state.SetCatalogue(nullptr);
    std::filesystem::remove_all(data);
    std::ranges::sort(rounds);
    // With five sorted rounds this is index 2, which one slow round cannot shift far.
    return rounds[rounds.size() / 2];
}

}  // namespace

int main() {
    // Set before either measurement, since both make their requests under this mode.
    ResLoader::isRemote = true;
    const double small = MeasureSeconds(10'000);
    const double large = MeasureSeconds(100'000);
    // Ten times the entries should take about ten times as long; 15 leaves room for caches that no
    // longer hold it all, while quadratic growth would give about 100.
    bench::ReportAtMost("catalogue and request, 100,000 entries against 10,000", large / small, 15, "x",
                        fmt::format("{:.1f} ms and {:.1f} ms", large * 1000, small * 1000));
    bench::Report("a download request over 4,096 files on the device, made and begun",
                  MeasureCheckSeconds(4096) * 1000, "ms");
    FrameLoop::Shutdown();
}

#include <fmt/format.h>

#include <algorithm>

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
        if (index % 10 != 0) entries.back().dependencies.push_back(entries[index / 10 * 10].url);
    }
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
        state.scheduler.DisposeRequests();
        state.SetCatalogue(nullptr);
    }
    return best;
}

}  // namespace

int main() {
    ResLoader::isRemote = true;
    const double small = MeasureSeconds(10'000);
    const double large = MeasureSeconds(100'000);
    bench::ReportAtMost("catalogue and request, 100,000 entries against 10,000", large / small, 15, "x",
                        fmt::format("{:.1f} ms and {:.1f} ms", large * 1000, small * 1000));
    FrameLoop::Shutdown();
}

#include "resources/loader/request_base.h"

#include "base/maths.h"
#include "engine/scene/time.h"
#include "reflect/class.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue.h"
#include "resources/loader/loader_state.h"

namespace veltrane {
namespace {

// Plain numbers for scripts, not big integers.
double LoadSizeOf(const RequestBase& request) { return request.GetLoadSize(); }
double MaxSizeOf(const RequestBase& request) { return request.GetMaxSize(); }

}  // namespace

void RequestBase::Describe(Class<RequestBase>& type) {
    type.Property<&RequestBase::GetPriority>("priority");
    type.Property<&RequestBase::GetError>("error");
    type.Property<&RequestBase::IsLoading>("isLoading");
    type.Property<&RequestBase::IsDone>("isDone");
    type.Property<&RequestBase::GetLoadCount>("loadCount");
    type.Property<&RequestBase::GetMaxCount>("maxCount");
    type.Property<&LoadSizeOf>("loadSize");
    type.Property<&MaxSizeOf>("maxSize");
    type.Property<&RequestBase::GetProgress>("progress");
    type.Method<&RequestBase::Abort>("Abort");
}

RequestBase::RequestBase(AssetPriority priority, std::vector<std::string> paths)
    : paths(std::move(paths)), priority(priority) {}

float RequestBase::GetProgress() const {
    if (maxSize != 0) return static_cast<float>(GetLoadSize()) / maxSize;
    return GetMaxCount() == 0 ? 0 : static_cast<float>(GetLoadCount()) / GetMaxCount();
}

int64_t RequestBase::GetPartialSize(const ResInfo& entry) {
    return entry.wwwCaching ? ToInt(entry.wwwCaching->GetProgress() * entry.size) : 0;
}

void RequestBase::Build() {
    Collect();
    // So that its counts and sizes are true from the start, before it is begun.
    CheckDownloads();
}

void RequestBase::Collect() {
    Forget();
    catalogue = LoaderState::Get().catalogue;
    error = noAssetError = std::nullopt;
    maxSize = 0;
    AddPaths();
    // A run that had work to do has made an empty path beside it no longer worth a word.
    if (hasHadWork) error.reset();
    errorOfBuilding = error;
}

void RequestBase::CheckDownloads() {
    UnflagLostFiles();
    if (HasLostEntries()) Collect();
    checkedInFrame = Time::GetFrameCount();
}

void RequestBase::AddPaths() {
    // Each key is made one path ahead, so that its look-ups can be on their way from memory meanwhile.
    const auto keyOf = [&](size_t index) {
        if (index == paths.size() || paths[index].empty()) return std::string();
        std::string key = CatalogueKey(paths[index]);
        if (catalogue) catalogue->Prefetch(key);
        LoaderState::Get().assets.Prefetch(key);
        return key;
    };
    std::string next = keyOf(0);
    for (size_t index = 0; index < paths.size(); ++index) {
        if (paths[index].empty()) return OnEmptyPath();
        const std::string key = std::exchange(next, keyOf(index + 1));
        if (AddWithDependencies(key)) continue;
        noAssetError = "asset do not exist：" + key;
        return;
    }
}

void RequestBase::UnflagIfLost(ResInfo& entry, AssetCaching::LostFolders& lost) {
    if (entry.downloaded && !entry.IsBuildin() &&
        !AssetCaching::HoldsDownload(entry.url, AssetCaching::EntrySize(entry.size), lost)) {
        // At once, so that a kill from here on leaves no flag that vouches for it.
        entry.Update(false);
    }
}

bool RequestBase::Prepare() {
    error = errorOfBuilding;  // a failure of the last run is not this run's
    if (catalogue != LoaderState::Get().catalogue) {
        Build();
    } else if (checkedInFrame != Time::GetFrameCount()) {
        // Files may have gone since. A request that is begun in the frame that made it, as most are, was
        // checked just now, and each check costs a look at every file that it counts as there.
        CheckDownloads();
    }
    return !noAssetError && !IsDone();
}

void RequestBase::BeginLoad(Action onEnd) {
    // An empty path only matters while there is nothing else to do.
    error = errorOfBuilding = std::nullopt;
    hasHadWork = true;
    isLoading = true;
    callback = std::move(onEnd);
    Pin(1);
}

void RequestBase::EndLoad() {
    if (!std::exchange(isLoading, false)) return;
    Pin(-1);
    std::exchange(callback, nullptr)();
}

void RequestBase::Dispose() {
    Abort();
    EndLoad();
}

}  // namespace veltrane

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "resources/asset_priority.h"
#include "resources/catalogue/asset_caching.h"

namespace veltrane {

class Catalogue;
struct ResInfo;

// A set of catalogue entries on their way to the device or into memory. ResLoader builds and begins it.
// While it runs it pins its entries against collection. One that has ended may be begun again.
class RequestBase : public Object {
public:
    static void Describe(Class<RequestBase>& type);

    AssetPriority GetPriority() const { return priority; }
    // None on success.
    const std::optional<std::string>& GetError() const { return noAssetError ? noAssetError : error; }
    bool IsLoading() const { return isLoading; }
    // Whether the end of the run will call somebody back.
    bool HasCallback() const { return static_cast<bool>(callback); }
    virtual bool IsDone() const = 0;

    // Of the entries that were still missing when it was built.
    virtual int32_t GetLoadCount() const = 0;
    virtual int32_t GetMaxCount() const = 0;
    // In bytes.
    virtual int64_t GetLoadSize() const = 0;
    int64_t GetMaxSize() const { return maxSize; }
    // From 0 to 1; 0 when there was nothing to do.
    float GetProgress() const;

    // Drops the callback; the request ends in the next frame.
    void Abort() { callback = nullptr; }
    // Ends it at once, without the callback.
    void Dispose();
    // The scheduler then ends it.
    void SetErrorInfo(std::string text) { error = std::move(text); }

protected:
    RequestBase(AssetPriority priority, std::vector<std::string> paths);

    // Collects the entries for `paths` from the present catalogue, and checks that the files that it counts
    // as on the device are there.
    void Build();
    // The part of the entry's size that its running download or read has covered.
    static int64_t GetPartialSize(const ResInfo& entry);
    // When its file has gone from the cache, with a line that says so, unless a folder of it went: that is
    // told by `lost`.
    static void UnflagIfLost(ResInfo& entry, AssetCaching::LostFolders& lost);

    const std::vector<std::string> paths;
    std::shared_ptr<Catalogue> catalogue;  // the one it was built from
    std::optional<std::string> error;
    std::optional<std::string> noAssetError;
    int64_t maxSize = 0;

private:
    friend class RequestScheduler;

    virtual void Forget() = 0;
    // These two return false, or set an error, when the path cannot be served.
    virtual bool AddWithDependencies(const std::string& key) = 0;
    virtual void OnEmptyPath() = 0;
    // Whether something it counted on when it was built has gone since.
    virtual bool HasLostEntries() const = 0;
    // Unflags each entry that it counts as downloaded whose file has gone from the cache since, which a
    // storage cleaner or a restored backup may have taken; HasLostEntries then says so.
    virtual void UnflagLostFiles() = 0;
    virtual void Pin(int32_t change) = 0;

    void Collect();
    void CheckDownloads();
    void AddPaths();

    // Readies it for a run, and tells whether there is anything to wait for.
    bool Prepare();
    void BeginLoad(Action onEnd);
    void EndLoad();
    bool ShouldEnd() const { return !callback || GetError() || IsDone(); }

    const AssetPriority priority;
    Action callback;
    bool isLoading = false;
    std::optional<std::string> errorOfBuilding;  // what a begin with nothing to do still reports
    bool hasHadWork = false;                     // some begin found something to do
    int32_t checkedInFrame = -1;                 // when CheckDownloads last ran
};

}  // namespace veltrane

#pragma once

#include "resources/flat_map.h"
#include "resources/loader/request_base.h"

namespace veltrane {

// Brings files into the device cache without loading them.
class DownloadRequest final : public RequestBase {
public:
    static void Describe(Class<DownloadRequest>& type);

    // With `containDownloaded`, files already on the device count towards the sizes, as done.
    DownloadRequest(AssetPriority priority, std::vector<std::string> paths, bool containDownloaded);

    bool IsDone() const override;
    int32_t GetLoadCount() const override;
    int32_t GetMaxCount() const override { return requestList.size(); }
    int64_t GetLoadSize() const override;
    std::string ToString() const override;

private:
    friend class RequestScheduler;

    bool Holds(const ResInfo& entry) const { return requestHash.Contains(&entry); }

    void Forget() override;
    bool AddWithDependencies(const std::string& key) override;
    void OnEmptyPath() override { error = "asset path none"; }
    bool HasLostEntries() const override;
    void UnflagLostFiles() override;
    void Pin(int32_t change) override;

    std::vector<ResInfo*> requestList;  // those that were not on the device
    std::vector<ResInfo*> allDownloaded;
    FlatMap<const ResInfo*, bool> requestHash;
    int64_t baseLoadSize = 0;
    const bool containDownloaded;
};

}  // namespace veltrane

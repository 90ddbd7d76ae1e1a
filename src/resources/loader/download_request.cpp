/*
 * Gathers the catalogue entries behind a list of keys, dependencies included, and parts them into
 * files to fetch and files already on the device. It works on entries alone and makes no assets.
 * The entries are plain pointers into the catalogue, which has to outlive their use here, and
 * progress is read from their flags.
 */
#include "resources/loader/download_request.h"

#include <algorithm>

#include "reflect/class.h"
#include "resources/catalogue/catalogue.h"

namespace veltrane {

void DownloadRequest::Describe(Class<DownloadRequest>& type) {
    type.Base<RequestBase>();
    type.Method<&DownloadRequest::ToString>("ToString");
}

DownloadRequest::DownloadRequest(AssetPriority priority, std::vector<std::string> paths,
                                 bool containDownloaded)
    : RequestBase(priority, std::move(paths)), containDownloaded(containDownloaded) {
    Build();
}

void DownloadRequest::Forget() {
    requestList.clear();
    allDownloaded.clear();
    requestHash.Clear();
    requestHash.Reserve(paths.size());
    baseLoadSize = 0;
}

bool DownloadRequest::AddWithDependencies(const std::string& key) {
    ResInfo* root = catalogue ? catalogue->Find(key) : nullptr;
    // An unknown key puts a null on the stack, which the loop skips, and the result is false.
    for (std::vector<ResInfo*> toVisit{root}; !toVisit.empty();) {
        ResInfo* entry = toVisit.back();
        toVisit.pop_back();
        // Skips unknown dependencies and entries already seen, which also ends cycles.
        if (!entry || !requestHash.Emplace(entry, true).second) continue;

        if (entry->IsLocalCached()) {
            allDownloaded.push_back(entry);
            if (containDownloaded) baseLoadSize += entry->size;
        } else {
            requestList.push_back(entry);
        }
        // Take a cached file of size 30 and a missing one of 70. With containDownloaded the
        // maximum is 100 and progress starts at 30; without it the maximum is 70 and progress
        // starts at 0.
        if (containDownloaded || !entry->IsLocalCached()) maxSize += entry->size;
        // Pushed from the back, so that the stack gives the dependencies in their listed order: of
        // B and C, C is pushed first and B is visited first.
        for (size_t index = entry->dependencies.size(); index-- > 0;)
            toVisit.push_back(catalogue->Find(entry->dependencies[index]));
    }
    return root;
}

bool DownloadRequest::HasLostEntries() const {
    // Files found on the device at the build may have gone since, and then requestList no longer
    // names all that has to be fetched.
    return !std::ranges::all_of(allDownloaded, &ResInfo::IsLocalCached);
}

void DownloadRequest::UnflagLostFiles() {
    AssetCaching::LostFolders lost;
    for (ResInfo* entry : allDownloaded) UnflagIfLost(*entry, lost);
    lost.Tell();
}

void DownloadRequest::Pin(int32_t change) {
    for (ResInfo* entry : requestList) entry->operatingCount += change;
}

// Asked every frame. The last entries are the last to arrive, so this way round it stops early.
bool DownloadRequest::IsDone() const {
    return std::all_of(requestList.rbegin(), requestList.rend(),
                       [](ResInfo* entry) { return entry->downloaded; });
}

int32_t DownloadRequest::GetLoadCount() const {
    return std::ranges::count_if(requestList, &ResInfo::downloaded);
}

int64_t DownloadRequest::GetLoadSize() const {
    int64_t size = baseLoadSize;
    for (const ResInfo* entry : requestList) size += entry->downloaded ? entry->size : GetPartialSize(*entry);
    return size;
}

std::string DownloadRequest::ToString() const {
    std::string text;
    for (const ResInfo* entry : requestList) text += entry->url + " ";
    return text;
}

}  // namespace veltrane

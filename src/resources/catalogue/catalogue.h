#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "resources/asset_priority.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/flat_map.h"
#include "resources/transfer/www_caching.h"

namespace veltrane {

// A catalogue entry in use: what the file says, and what the loader is doing about it.
struct ResInfo : CatalogueEntry {
    explicit ResInfo(CatalogueEntry stored) : CatalogueEntry(std::move(stored)) {}

    static bool IsSame(const ResInfo& a, const ResInfo& b);

    // Whether the install holds this very file. Looked up once.
    bool IsBuildin() const;
    bool IsLocalCached() const { return downloaded || IsBuildin(); }
    // Records the flag in the cached catalogue. Clearing it also deletes the cached file.
    void Update(bool isDownloaded);

    AssetPriority priority = AssetPriority::Normal1;
    // True exactly while the entry, or its asset, is in that queue.
    bool addToDownloadList = false;
    bool addToAssetDownloadList = false;
    bool addToLoadList = false;
    bool isDownloading = false;
    bool isLoading = false;
    // With both set, a load request counts the entry's size as done though it is not loaded yet.
    bool willDownload = false;
    bool operateDownloadOver = false;
    std::unique_ptr<WWWCaching> wwwCaching;  // the one download or read under way
    int32_t operatingCount = 0;              // the running requests that pin it

private:
    mutable std::optional<bool> isBuildin;
};

// Why the client cannot use a catalogue whose entries its cache could not hold side by side.
class RefusedCatalogue : public Error {
public:
    RefusedCatalogue(const std::string& message, std::vector<std::string> keys)
        : Error(message), keys(std::move(keys)) {}

    const std::vector<std::string> keys;  // of the entries that the message names, in its order
};

// What makes the cache unable to hold the entries side by side: a path that they hold both as a file and as a
// folder of another, such as raw/x and raw/x/y, one file under two keys, such as raw/x and raw//x, or one in
// the place of the client's own files, such as preferences.json/x. None when there is nothing.
std::optional<RefusedCatalogue> FindPathsThatClash(std::span<const CatalogueEntry> entries);

// The entries of a catalogue as the client takes them from the server or the install, in file order; none
// for another format version. Throws an Error for damaged bytes, and a RefusedCatalogue for entries that the
// cache could not hold side by side. The packing tool asks it of what it is about to publish.
std::optional<std::vector<CatalogueEntry>> ReadCatalogueEntries(std::string_view bytes);

// The entries of one version. They stay where they are for as long as the catalogue lives.
class Catalogue {
public:
    // An entry replaces an earlier one with the same key, and takes its place in the order.
    explicit Catalogue(std::vector<CatalogueEntry> stored);

    ResInfo* Find(std::string_view key) const;
    void Prefetch(std::string_view key) const { byKey.Prefetch(key); }
    std::span<const ResInfo> GetEntries() const { return entries; }

private:
    std::vector<ResInfo> entries;
    FlatMap<std::string_view, ResInfo*> byKey;  // viewing the keys of the entries
};

}  // namespace veltrane

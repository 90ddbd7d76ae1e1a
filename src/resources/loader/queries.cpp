/*
 * Answers path queries against the present catalogue, reads and writes cached text files, and
 * reports on running downloads and loaded assets. Single-path queries go through FindEntry, which
 * yields null for an absent path or one with no entry, so callers test the pointer before they use
 * it. The listing queries walk the catalogue themselves and return none, not an empty list, when
 * no catalogue is loaded.
 */
#include <fmt/format.h>

#include <algorithm>

#include "base/text_file.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/loader/loader_state.h"
#include "resources/res_loader.h"

namespace veltrane {
namespace {

const ResInfo* FindEntry(const ResLoader::Text& path) {
    return path ? LoaderState::Get().FindEntry(CatalogueKey(*path)) : nullptr;
}

}  // namespace

// Does no look-up, so a path that the catalogue does not know still gets its key.
ResLoader::Text ResLoader::GetNewPathExt(const Text& path) { return path ? Text(CatalogueKey(*path)) : path; }

ResLoader::Text ResLoader::GetAssetServerPath(const Text& path) {
    const ResInfo* entry = FindEntry(path);
    return entry ? Text(AssetCaching::GetUrl(entry->url, entry->hashCode)) : std::nullopt;
}

bool ResLoader::IsAssetInStreamingAssets(const Text& path) {
    const ResInfo* entry = FindEntry(path);
    // False covers two cases: an unknown path, and an entry that has to be downloaded.
    return entry && entry->IsBuildin();
}

ResLoader::Text ResLoader::GetAssetLocalPath(const Text& path) {
    const ResInfo* entry = FindEntry(path);
    if (!entry || !entry->IsLocalCached()) return std::nullopt;
    return entry->IsBuildin() ? AssetCaching::GetBuildinPath(entry->url)
                              : AssetCaching::GetCachePath(entry->url);
}

ResLoader::Text ResLoader::ReadLocalFileString(const std::string& path) {
    if (!AssetCaching::IsCached(path)) return std::nullopt;
    std::optional<std::string> content;
    try {
        // A failed read is logged and leaves content unset, so the caller gets none, just as for a
        // file that is not cached.
        content = AssetCaching::ReadFromCache(path, AssetCaching::localFileSize);
    } catch (const Error& failure) {
        Logger::Warning(failure.what());
    }
    return content ? Text(DecodeTextFile(*content)) : std::nullopt;
}

void ResLoader::WriteLocalFileString(const std::string& path, const Text& content) {
    AssetCaching::WriteToCache(path, content.value_or(""));
}

bool ResLoader::Exist(const std::string& path) { return FindEntry(path); }

bool ResLoader::IsDownloaded(const std::string& path) {
    const ResInfo* entry = FindEntry(path);
    return entry && entry->IsLocalCached();
}

ResLoader::Names ResLoader::ValidStringList(Names paths) {
    // Works on the caller's list by value and keeps the order of the names that remain.
    std::erase_if(paths, [](const std::string& path) { return !Exist(path); });
    return paths;
}

std::optional<ResLoader::Names> ResLoader::GetAllAssetBundleNameList() {
    return GetAssetBundleNameList(Names{""});
}

std::optional<ResLoader::Names> ResLoader::GetAssetBundleNameList(const std::optional<Names>& prefixes) {
    const auto& catalogue = LoaderState::Get().catalogue;
    if (!prefixes || !catalogue) return std::nullopt;

    std::vector<Names> groups(prefixes->size());
    for (const ResInfo& entry : catalogue->GetEntries()) {
        // An entry joins the group of the first prefix that fits, so it is listed once. With
        // prefixes "ui/" and "ui/icons/", the entry "ui/icons/a" goes to the first group. The
        // result follows the order of the prefixes, then that of the catalogue.
        const auto match = std::ranges::find_if(
            *prefixes, [&](const auto& prefix) { return entry.url.starts_with(prefix); });
        if (match != prefixes->end()) groups[match - prefixes->begin()].push_back(entry.url);
    }
    Names keys;
    for (Names& group : groups) std::ranges::move(group, back_inserter(keys));
    return keys;
}

std::optional<ResLoader::Names> ResLoader::GetAssetNameListByDownloadSize(int64_t size) {
    const auto& catalogue = LoaderState::Get().catalogue;
    if (!catalogue) {
        Logger::Warning("no config loaded");
        return std::nullopt;
    }
    Names keys;
    int64_t total = 0;
    for (const ResInfo& entry : catalogue->GetEntries()) {
        if (entry.downloaded) continue;
        keys.push_back(entry.url);
        total += entry.size;
        // Tested after adding, so the entry that crosses the limit is included. For size 100 and
        // missing entries of 60, 50 and 30, the first two are returned, 110 in total.
        if (total >= size) break;
    }
    return keys;
}

int32_t ResLoader::GetDownloadingCount() { return LoaderState::Get().scheduler.GetDownloading().size(); }

std::string ResLoader::GetDownloadingStatus() {
    std::string status;
    int number = 0;
    // StartDownload sets isDownloading together with wwwCaching, and GetDownloading picks entries
    // by that mark, so the pointer is followed without a test.
    for (const ResInfo* entry : LoaderState::Get().scheduler.GetDownloading())
        status += fmt::format("{}:{}\n", ++number, entry->wwwCaching->ToString());
    return status;
}

void ResLoader::PrintAllAssets() {
    // The loop walks a list of its own, so a change to the asset table meanwhile does not disturb
    // it.
    for (const Ref<Asset>& asset : std::list(LoaderState::Get().assets.GetAll()))
        Logger::Info(fmt::format("[{}, {}]", asset->GetPath(), asset->ToString()));
}

}  // namespace veltrane

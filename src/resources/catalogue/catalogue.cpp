#include "resources/catalogue/catalogue.h"

#include <fmt/format.h>

#include <deque>
#include <unordered_map>

#include "base/text.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/update/buildin_asset_manager.h"

namespace veltrane {

bool ResInfo::IsSame(const ResInfo& a, const ResInfo& b) {
    return a.url == b.url && a.raw == b.raw && a.size == b.size && a.hashCode == b.hashCode &&
           a.dependencies == b.dependencies;
}

bool ResInfo::IsBuildin() const {
    if (!isBuildin) isBuildin = BuildinAssetManager::GetAssetHashCode(url) == hashCode;
    return *isBuildin;
}

void ResInfo::Update(bool isDownloaded) {
    downloaded = isDownloaded;
    // The flag goes first, so that a kill in between leaves no flag without its file.
    AssetCaching::SetFileDownloaded(tagPos, GetNewTag());
    if (!downloaded) AssetCaching::DeleteFromCache(url, LogKind::Log);
}

std::optional<RefusedCatalogue> FindPathsThatClash(std::span<const CatalogueEntry> entries) {
    // As the cache names them, where empty names and "." stand for nothing. Few keys have any.
    const auto isPlain = [](std::string_view key) {
        return !key.empty() && key != "." && !key.starts_with('/') && !key.ends_with('/') &&
               !key.starts_with("./") && !key.ends_with("/.") && key.find("//") == key.npos &&
               key.find("/./") == key.npos;
    };
    std::deque<std::string> mended;
    std::unordered_map<std::string_view, std::string_view> keyByPath(entries.size());
    for (const CatalogueEntry& entry : entries) {
        // Its download would replace the file by a folder, or write over it, or be cleared as a leftover.
        if (const auto own = AssetCaching::FindOwnFileOnTheWay(entry.url)) {
            return RefusedCatalogue(fmt::format("the catalogue names {}: {}", entry.url, own->Describe()),
                                    {entry.url});
        }
        std::string_view path = entry.url;
        if (!isPlain(path)) path = mended.emplace_back(AssetCaching::GetCacheName(path));
        const auto [earlier, isNew] = keyByPath.emplace(path, entry.url);
        // Both would be flagged as downloaded, with the file of the later one in the cache.
        if (!isNew && earlier->second != entry.url) {
            return RefusedCatalogue(fmt::format("the catalogue names one file twice, as {} and as {}",
                                                earlier->second, entry.url),
                                    {std::string(earlier->second), entry.url});
        }
    }
    for (const auto& [path, key] : keyByPath) {
        for (size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1)) {
            const auto file = keyByPath.find(path.substr(0, slash));
            if (file == keyByPath.end()) continue;
            return RefusedCatalogue(
                fmt::format("the catalogue names {} as a file and as a folder, of {}", file->second, key),
                {std::string(file->second), std::string(key)});
        }
    }
    return std::nullopt;
}

std::optional<std::vector<CatalogueEntry>> ReadCatalogueEntries(std::string_view bytes) {
    std::optional<std::vector<CatalogueEntry>> entries = BundleCatalog::Read(bytes);
    // Each download of one would make room by removing the other, or write the other's file.
    if (entries) {
        if (auto clash = FindPathsThatClash(*entries)) throw std::move(*clash);
    }
    return entries;
}

Catalogue::Catalogue(std::vector<CatalogueEntry> stored) {
    entries.reserve(stored.size());
    byKey.Reserve(stored.size());
    for (size_t index = 0; index < stored.size(); ++index) {
        // A few keys ahead, so that their slots are on their way from memory meanwhile.
        if (index + 8 < stored.size()) byKey.Prefetch(stored[index + 8].url);
        ResInfo& added = entries.emplace_back(std::move(stored[index]));
        const auto [found, isNew] = byKey.Emplace(added.url, &added);
        if (isNew) continue;

        ResInfo& earlier = **found;
        byKey.Erase(added.url);  // its key views the text that is about to be replaced
        earlier = std::move(added);
        entries.pop_back();
        byKey.Emplace(earlier.url, &earlier);
    }
}

ResInfo* Catalogue::Find(std::string_view key) const {
    ResInfo* const* found = byKey.Find(key);
    return found ? *found : nullptr;
}

}  // namespace veltrane

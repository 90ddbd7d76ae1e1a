#include "resources/catalogue/catalogue.h"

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

Catalogue::Catalogue(std::vector<CatalogueEntry> stored) {
    entries.reserve(stored.size());
    byKey.reserve(stored.size());
    for (CatalogueEntry& entry : stored) {
        ResInfo& added = entries.emplace_back(std::move(entry));
        const auto [found, isNew] = byKey.emplace(added.url, &added);
        if (isNew) continue;

        ResInfo& earlier = *found->second;
        byKey.erase(found);  // its key views the text that is about to be replaced
        earlier = std::move(added);
        entries.pop_back();
        byKey.emplace(earlier.url, &earlier);
    }
}

ResInfo* Catalogue::Find(std::string_view key) const {
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
}

}  // namespace veltrane

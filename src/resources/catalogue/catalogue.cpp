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

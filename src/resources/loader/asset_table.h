#pragma once

#include <list>
#include <string_view>

#include "resources/flat_map.h"
#include "resources/loader/asset.h"

namespace veltrane {

// The assets in memory, by catalogue key and in the order they were made.
class AssetTable {
public:
    Asset* Find(std::string_view key) const {
        const auto* found = byKey.Find(key);
        return found ? (*found)->Get() : nullptr;
    }
    void Prefetch(std::string_view key) const { byKey.Prefetch(key); }
    const std::list<Ref<Asset>>& GetAll() const { return inOrder; }
    // Makes room for that many more, so that a request over a whole catalogue rehashes none.
    void Reserve(size_t more) { byKey.Reserve(byKey.Size() + more); }

    void Add(Asset& asset) { byKey.Emplace(asset.GetPath(), inOrder.emplace(inOrder.end(), asset)); }
    void Remove(const Asset& asset) {
        inOrder.erase(*byKey.Find(asset.GetPath()));
        byKey.Erase(asset.GetPath());
    }

private:
    std::list<Ref<Asset>> inOrder;
    FlatMap<std::string_view, std::list<Ref<Asset>>::iterator> byKey;  // viewing the paths of the assets
};

}  // namespace veltrane

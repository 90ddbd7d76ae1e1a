#pragma once

#include <list>
#include <string_view>
#include <unordered_map>

#include "resources/loader/asset.h"

namespace veltrane {

// The assets in memory, by catalogue key and in the order they were made.
class AssetTable {
public:
    Asset* Find(std::string_view key) const {
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : found->second->Get();
    }
    const std::list<Ref<Asset>>& GetAll() const { return inOrder; }

    void Add(Asset& asset) { byKey.emplace(asset.GetPath(), inOrder.emplace(inOrder.end(), asset)); }
    void Remove(const Asset& asset) { inOrder.erase(byKey.extract(asset.GetPath()).mapped()); }

private:
    std::list<Ref<Asset>> inOrder;
    std::unordered_map<std::string_view, std::list<Ref<Asset>>::iterator> byKey;
};

}  // namespace veltrane

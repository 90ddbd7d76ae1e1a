#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

// Gives the asset of that class at a content path. Throws when there is none; null means "not yet".
using AssetFinder = Callback<EngineObject*(const std::string& path, const ClassInfo& type)>;

// A content file that is decoded but has no objects yet, so any thread may make one. Its members run on the
// main thread. Creating and linking are apart so that assets can refer to each other in any order.
class AssetDraft {
public:
    virtual ~AssetDraft() = default;

    // The main object first.
    virtual std::vector<Ref<EngineObject>> Create() = 0;
    // Fills in what depends on other assets. May be repeated when more of them have arrived.
    virtual void Link(const AssetFinder& /*find*/) {}
};

// The extension gives the kind; one that has no kind of its own makes a text asset. Every failure of this
// and of the draft names the file.
std::unique_ptr<AssetDraft> DecodeAsset(const std::string& path, std::string content);
bool HasAssetExtension(std::string_view path);
bool IsScenePath(std::string_view path);

}  // namespace veltrane::inline Engine

#include "engine/content/bundle/bundle_format.h"

#include <filesystem>

#include "base/text.h"

namespace veltrane::inline Engine {
namespace {

constexpr std::string_view entryFolder = "assets/assetsources/";

}  // namespace

std::string BundleEntryName(std::string_view contentPath) {
    return std::string(entryFolder) + ToLower(contentPath);
}

std::string_view ContentPathOf(std::string_view entryName) {
    return entryName.starts_with(entryFolder) ? entryName.substr(entryFolder.size()) : entryName;
}

std::string AssetNameOf(std::string_view contentPath) { return std::filesystem::path(contentPath).stem(); }

bool IsShortNameOf(std::string_view name, std::string_view storedPath) {
    const std::string wanted = ToLower(name);
    return wanted == storedPath || wanted == storedPath.substr(0, storedPath.rfind('.')) ||
           wanted == AssetNameOf(storedPath);
}

}  // namespace veltrane::inline Engine

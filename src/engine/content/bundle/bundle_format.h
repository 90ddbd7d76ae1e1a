#pragma once

#include <string>
#include <string_view>

// A bundle file is a prefix that readers skip, then a ZIP archive whose offsets count from its own start.
namespace veltrane::inline Engine {

inline constexpr size_t bundlePrefixSize = 120;

// Unpacked, all entries together. A bundle that claims more counts as damaged: a few hundred kibibytes of
// zeros can claim gigabytes, and a phone would end the client before it had unpacked them.
inline constexpr size_t maxBundleSize = size_t{256} << 20;
inline constexpr size_t maxBundleEntrySize = maxBundleSize;

// "ui/Shop.prefab" is stored as "assets/assetsources/ui/shop.prefab".
std::string BundleEntryName(std::string_view contentPath);
std::string_view ContentPathOf(std::string_view entryName);

// "ui/Shop.prefab" gives "Shop".
std::string AssetNameOf(std::string_view contentPath);
// True for "shop", "ui/Shop" and "ui/shop.prefab" against the stored path "ui/shop.prefab".
bool IsShortNameOf(std::string_view name, std::string_view storedPath);

}  // namespace veltrane::inline Engine

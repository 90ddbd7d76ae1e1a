#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The files that describe a game's assets, as the client reads them and the pack tool writes them. The
// formats cannot tell an empty text from none. Damaged input, and values a format cannot hold, throw.
namespace veltrane {

inline constexpr char catalogueFileName[] = "assetbundleconfiglist.ab";
inline constexpr char versionFileName[] = "version.txt";
inline constexpr char previewVersionFileName[] = "preview_version.txt";
inline constexpr char configFileName[] = "vconfig.json";
inline constexpr char reviewFileName[] = "ts.json";
inline constexpr char reportAddressFileName[] = "crashreport.txt";
inline constexpr char shippedListFileName[] = "buildin.bytes";
inline constexpr char channelFileName[] = "cconfig.txt";
// Where the files above and the assets are, below the server's base address.
inline constexpr char serverAssetFolder[] = "assets/android";
// The content folder of the script modules, and the extension that every module but a JSON one has there.
inline constexpr char scriptFolder[] = "tsbytes";
inline constexpr char scriptExtension[] = ".bytes";

// A path that ends in ".ab" or starts with "raw/" is its own key; any other is lower-cased and gets ".ab".
std::string CatalogueKey(std::string_view path);
// Whether a path lies below the script folder, in any case.
bool IsScriptPath(std::string_view path);
// The name of the bundle that holds a module: its folder, or the module itself directly below the script
// folder.
std::string ScriptBundleName(std::string_view modulePath);
// The first ten digits of the MD5.
std::string ShortMd5(std::string_view content);
// The name on the server: "_" and the hash or version go before the last dot of the whole path.
std::string AppendHash(std::string_view path, std::string_view hash);

struct CatalogueEntry {
    std::string url;  // the catalogue key
    std::string hashCode;
    int32_t size = 0;
    bool downloaded = false;
    bool raw = false;  // read whole, not opened as a bundle
    std::vector<std::string> dependencies;
    int32_t tagPos = 0;  // where reading found the flag byte

    uint8_t GetNewTag() const { return downloaded + 2 * raw; }
    void UpdateTag(uint8_t tag);
};

namespace BundleCatalog {

inline constexpr int32_t version = 2;
inline constexpr size_t maxDependencies = 255;

// The format version, or 0 when the bytes are too few to hold one.
int32_t ReadVersion(std::string_view bytes);
// In file order. Nothing for another format version.
std::optional<std::vector<CatalogueEntry>> Read(std::string_view bytes);
std::string Write(const std::vector<CatalogueEntry>& entries);

}  // namespace BundleCatalog

// How a catalogue travels: five LZMA property bytes, the unpacked length (64 bits, big-endian), the stream.
namespace LzmaPack {

std::string Pack(std::string_view content);
std::string Unpack(std::string_view pack);

}  // namespace LzmaPack

// What ships in the install.
struct ShippedList {
    int32_t version = 0;                                  // of the shipped catalogue
    std::unordered_map<std::string, std::string> hashes;  // by catalogue key

    // The version is stored in place of a hash under the catalogue's own name, and stays among `hashes`.
    static ShippedList Read(std::string_view bytes);
    // Sorted by key.
    std::string Write() const;
};

}  // namespace veltrane

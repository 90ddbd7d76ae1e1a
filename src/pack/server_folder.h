#pragma once

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/game_settings.h"
#include "pack/output_folder.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::pack {

// The highest version that the tool publishes, so that there is always a number left for the next one.
inline constexpr int32_t lastVersion = std::numeric_limits<int32_t>::max() - 1;

// The files that a static web server hands to the clients. Those of earlier versions are never taken away.
class ServerFolder {
public:
    // `apkpath` is the game's folder of installers below "exe".
    ServerFolder(const std::filesystem::path& root, const std::string& apkpath);

    // What an asset published under `key` (a catalogue key) would take the place of, or pass through, among
    // the files that the folder holds by name beside the assets: the version files, the review list, the
    // report address, and the catalogue and configuration of every version. None when it keeps clear of
    // them. Names are compared in lower case, as a server's disk may not tell cases apart.
    static std::optional<std::string> FindOwnFileOnTheWay(std::string_view key);

    // The version that standard or preview clients are told of. None when there is no such file, when
    // clients cannot read it as a version, or when this folder holds neither the configuration nor the
    // catalogue of that version, so that clients could not update to it.
    std::optional<int32_t> ReadVersion(bool preview) const;
    // One line for each version file that ReadVersion finds no version in, naming it and what it holds.
    std::vector<std::string> DescribeUnreadableVersionFiles() const;
    // By catalogue key. Empty when it is missing or damaged.
    std::map<std::string, CatalogueEntry> ReadCatalogue(int32_t version) const;
    std::optional<std::string> ReadAsset(const CatalogueEntry& entry) const;
    // The highest version that any client may have been told of, or that has a catalogue here.
    std::optional<int32_t> ReadHighestVersion() const;
    // Whether clients may have been told of the version. One whose configuration is missing and that no
    // version file names was never published, though a pack that was cut off may have left its catalogue.
    bool HoldsVersion(int32_t version) const;
    // Throws when the server already holds other files under this version: a client that has the version
    // would never fetch the new ones.
    void CheckUnused(int32_t version, std::string_view packedCatalogue, const GameSettings& settings) const;

    void WriteAsset(const CatalogueEntry& entry, std::string_view content) const;
    // The last step: it ends by telling the clients of the version. A preview changes nothing that standard
    // clients already read, unless their version file is one that they cannot read.
    void Publish(int32_t version, bool preview, std::string_view packedCatalogue,
                 const GameSettings& settings) const;

private:
    bool HasFilesOf(int32_t version) const;

    OutputFolder assets;
    OutputFolder installers;
};

}  // namespace veltrane::pack

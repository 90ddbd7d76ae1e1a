#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pack/game_settings.h"
#include "pack/output_folder.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::pack {

// The files that a static web server hands to the clients. Those of earlier versions are never taken away.
class ServerFolder {
public:
    explicit ServerFolder(const std::filesystem::path& root);

    // The version that standard or preview clients are told of.
    std::optional<int32_t> ReadVersion(bool preview) const;
    // By catalogue key. Empty when it is missing or damaged.
    std::map<std::string, CatalogueEntry> ReadCatalogue(int32_t version) const;
    std::optional<std::string> ReadAsset(const CatalogueEntry& entry) const;

    void WriteAsset(const CatalogueEntry& entry, std::string_view content) const;
    // The last step: it ends by telling the clients of the version. A preview changes nothing that standard
    // clients already read.
    void Publish(int32_t version, bool preview, std::string_view packedCatalogue,
                 const GameSettings& settings) const;

private:
    OutputFolder assets;
    OutputFolder installers;
};

}  // namespace veltrane::pack

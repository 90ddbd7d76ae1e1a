#pragma once

#include <filesystem>
#include <string_view>

#include "pack/game.h"
#include "pack/output_folder.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::pack {

// What a player installs, apart from the client program.
class InstallFolder {
public:
    explicit InstallFolder(const std::filesystem::path& root) : top(root), streaming(root / "streaming") {}

    void Ship(const CatalogueEntry& entry, std::string_view content);
    // Writes everything else, and takes out the assets that an earlier run shipped and this one does not.
    void Finish(const Game& game, int32_t version, std::string_view packedCatalogue);

private:
    void RemoveUnshipped() const;

    OutputFolder top;
    OutputFolder streaming;
    ShippedList shipped;
};

}  // namespace veltrane::pack

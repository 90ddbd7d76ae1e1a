/*
 * Writes the install: the shipped assets one by one through Ship, then all the rest through
 * Finish. Ship also notes each key and hash in the shipped list, and Finish goes by that list to
 * tell leftovers from current assets, so it must be called once every asset has been shipped.
 */
#include "pack/install_folder.h"

#include "base/error.h"
#include "engine/content/bundle_writer.h"

namespace veltrane::pack {
namespace {

constexpr char builtinFileName[] = "builtin.ab";
constexpr char playerFileName[] = "player.json";

}  // namespace

void InstallFolder::Ship(const CatalogueEntry& entry, std::string_view content) {
    streaming.Write(entry.url, content);
    shipped.hashes[entry.url] = entry.hashCode;
}

void InstallFolder::Finish(const Game& game, int32_t version, std::string_view packedCatalogue) {
    // Comes first because it reads the earlier shipped list, which is overwritten below. It also
    // keeps a copied file that now takes the path of a formerly shipped asset from being removed
    // after it is written.
    RemoveUnshipped();
    shipped.version = version;
    streaming.Write(catalogueFileName, packedCatalogue);
    streaming.Write(shippedListFileName, shipped.Write());
    streaming.Write(channelFileName, std::to_string(game.settings.channel));
    for (const SourceFile& file : game.copiedFiles) top.Write(file.path, file.Read());

    std::vector<BundleFile> builtin;
    for (const SourceFile& file : game.builtin) builtin.push_back({file.path, file.Read()});
    top.Write(builtinFileName, WriteBundle(builtin, top.Read(builtinFileName).value_or("")));
    top.Write(playerFileName, game.settings.playerJson);
}

void InstallFolder::RemoveUnshipped() const {
    ShippedList earlier;
    try {
        earlier = ShippedList::Read(streaming.Read(shippedListFileName).value_or(""));
    } catch (const Error&) {
        return;  // a new install, or one whose leftovers the client will not look at
    }
    for (const auto& [key, hash] : earlier.hashes) {
        if (key != catalogueFileName && !shipped.hashes.contains(key)) streaming.Remove(key);
    }
}

}  // namespace veltrane::pack

#include "pack/pack.h"

#include "base/error.h"
#include "engine/content/bundle_writer.h"
#include "pack/game.h"
#include "pack/install_folder.h"
#include "pack/server_folder.h"
#include "script/script_file.h"

namespace veltrane::pack {
namespace {

std::string ContentOf(const Package& package, std::string_view scriptKey, std::string_view earlier) {
    if (package.kind == Package::Raw) return package.files.front().Read();
    std::vector<BundleFile> files;
    for (const SourceFile& file : package.files)
        files.push_back(
            {file.path, package.kind == Package::Scripts ? Scramble(file.Read(), scriptKey) : file.Read()});
    return WriteBundle(files, earlier);
}

void Count(Summary::Amount& amount, const CatalogueEntry& entry) {
    ++amount.files;
    amount.bytes += entry.size;
}

void Record(Summary& summary, const CatalogueEntry& entry, const CatalogueEntry* earlier) {
    Count(summary.all, entry);
    if (earlier && earlier->hashCode == entry.hashCode) return;
    Count(summary.toDownload, entry);
    (earlier ? summary.changed : summary.added).push_back(entry.url);
}

}  // namespace

Summary Pack(const Options& options, const Progress& progress) {
    // The client takes 0 for "no version".
    if (options.version < 1) throw Error("a version is a number from 1");
    const Game game = Game::Read(options.game, progress);

    const ServerFolder server(options.server);
    std::optional<InstallFolder> install;
    if (!options.install.empty()) install.emplace(options.install);
    Summary summary{options.version, server.ReadVersion(options.preview)};
    const auto earlierCatalogue = server.ReadCatalogue(summary.earlierVersion.value_or(options.version));

    std::vector<CatalogueEntry> catalogue;
    for (const auto& [key, package] : game.packages) {
        const auto found = earlierCatalogue.find(key);
        const CatalogueEntry* earlier = found == earlierCatalogue.end() ? nullptr : &found->second;
        const std::string content = ContentOf(package, game.settings.player.scriptKey,
                                              earlier ? server.ReadAsset(*earlier).value_or("") : "");
        const CatalogueEntry& entry = catalogue.emplace_back(CatalogueEntry{
            .url = key,
            .hashCode = ShortMd5(content),
            .size = static_cast<int32_t>(content.size()),
            .raw = package.kind == Package::Raw,
            .dependencies = {package.dependencies.begin(), package.dependencies.end()},
        });
        server.WriteAsset(entry, content);
        Record(summary, entry, earlier);
        if (install && package.ships) {
            install->Ship(entry, content);
            Count(summary.shipped, entry);
        }
        progress("Packing", catalogue.size(), game.packages.size());
    }
    for (const auto& [key, entry] : earlierCatalogue) {
        if (!game.packages.contains(key)) summary.removed.push_back(key);
    }

    const std::string packedCatalogue = LzmaPack::Pack(BundleCatalog::Write(catalogue));
    if (install) install->Finish(game, options.version, packedCatalogue);
    server.Publish(options.version, options.preview, packedCatalogue, game.settings);
    return summary;
}

}  // namespace veltrane::pack

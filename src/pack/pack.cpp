#include "pack/pack.h"

#include <limits>

#include "base/error.h"
#include "core/config.h"
#include "engine/content/bundle_writer.h"
#include "pack/folder_lock.h"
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
    if (options.version < 1 || options.version == std::numeric_limits<int32_t>::max()) {
        throw Error(
            "a version is a number from 1 to 2147483646: clients read 0 as none, and 2147483647 would leave "
            "no "
            "number for the next");
    }
    const Game game = Game::Read(options.game, progress);
    // From the first look at what the server holds to the last write, so that a pack that had to wait is
    // judged against what the one before it published.
    const FolderLock serverLock(options.server, ".veltrane-server.lock");
    std::optional<FolderLock> installLock;
    if (!options.install.empty()) installLock.emplace(options.install, ".veltrane-install.lock");

    const ServerFolder server(options.server,
                              game.settings.player.config.apkpath.value_or(game::Config::apkpath));
    std::optional<InstallFolder> install;
    if (!options.install.empty()) install.emplace(options.install);
    const std::optional<int32_t> earlierVersion = server.ReadVersion(options.preview);
    const auto earlierCatalogue = server.ReadCatalogue(earlierVersion.value_or(options.version));

    // Writes nothing unless `write`, so that the catalogue can be checked first.
    const auto build = [&](bool write) {
        Summary summary{options.version, earlierVersion};
        summary.warnings = game.warnings;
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
            Record(summary, entry, earlier);
            if (write) server.WriteAsset(entry, content);
            if (write && install && package.ships) {
                install->Ship(entry, content);
                Count(summary.shipped, entry);
            }
            progress(write ? "Packing" : "Comparing", catalogue.size(), game.packages.size());
        }
        for (const auto& [key, entry] : earlierCatalogue) {
            if (!game.packages.contains(key)) summary.removed.push_back(key);
        }
        return std::pair(summary, LzmaPack::Pack(BundleCatalog::Write(catalogue)));
    };

    // Publishing the same version again may only mend what is missing.
    if (server.HoldsVersion(options.version)) {
        server.CheckUnused(options.version, build(false).second, game.settings);
    }
    const auto [summary, packedCatalogue] = build(true);
    if (install) install->Finish(game, options.version, packedCatalogue);
    server.Publish(options.version, options.preview, packedCatalogue, game.settings);
    return summary;
}

}  // namespace veltrane::pack

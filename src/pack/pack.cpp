#include "pack/pack.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/text.h"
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

int32_t ParseVersion(std::string_view text) {
    const std::optional<int32_t> version = ParseInt32(text);
    CheckVersion(version.value_or(0));
    return *version;
}

void CheckVersion(int32_t version) {
    if (version < 1 || version > lastVersion) {
        static constexpr char rule[] =
            "a version is a number from 1 to {}: clients read 0 as none, and {} would leave no "
            "number for the next";
        throw Error(fmt::format(rule, lastVersion, lastVersion + 1));
    }
}

Summary Pack(const Options& options, const Progress& progress) {
    CheckVersion(options.version);
    const Game game = Game::Read(options.game, progress);
    // From the first look at what the server holds to the last write, so that a pack that had to wait is
    // judged against what the one before it published.
    const FolderLock serverLock(options.server, ".veltrane-server.lock");
    RemoveLeftovers(options.server);
    const ServerFolder server(options.server,
                              game.settings.player.config.apkpath.value_or(game::Config::apkpath));
    const std::optional<int32_t> earlierVersion = server.ReadVersion(options.preview);
    const auto earlierCatalogue = server.ReadCatalogue(earlierVersion.value_or(options.version));
    const std::vector<std::string> unreadable = server.DescribeUnreadableVersionFiles();
    // Taken only once the server's checks have passed, so that a refused pack makes no new install folder.
    std::optional<FolderLock> installLock;
    std::optional<InstallFolder> install;

    // Writes nothing unless `write`, so that the catalogue can be checked first.
    const auto build = [&](bool write) {
        Summary summary{options.version, earlierVersion};
        summary.warnings = game.warnings;
        for (const std::string& line : unreadable)
            summary.warnings.push_back(
                fmt::format("{}; this pack puts version {} in its place", line, options.version));
        summary.earlierUnreadable = !earlierVersion && !unreadable.empty();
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
    if (!options.install.empty()) {
        installLock.emplace(options.install, ".veltrane-install.lock");
        RemoveLeftovers(options.install);
        install.emplace(options.install);
    }
    const auto [summary, packedCatalogue] = build(true);
    if (install) install->Finish(game, options.version, packedCatalogue);
    server.Publish(options.version, options.preview, packedCatalogue, game.settings);
    return summary;
}

}  // namespace veltrane::pack

#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/update/server_config.h"

namespace veltrane::test {

// A version that a server folder holds, changed in place as a broken or hostile server would change it: its
// catalogue and configuration still vouch for what it serves. Nothing changes on the server before Save, and
// Mend serves the version as it was published again.
class ServedRelease {
public:
    ServedRelease(const std::filesystem::path& server, int version)
        : folder(server / serverAssetFolder),
          version(version),
          publishedCatalogue(ReadFile(CatalogueFile())),
          publishedConfig(ReadFile(ConfigFile())),
          entries(BundleCatalog::Read(LzmaPack::Unpack(publishedCatalogue)).value()) {}

    CatalogueEntry& Find(std::string_view key) {
        const auto found = std::ranges::find(entries, key, &CatalogueEntry::url);
        if (found == entries.end()) throw Error(fmt::format("version {} lists no {}", version, key));
        return *found;
    }

    // The file of `key` becomes `content`, under the name that its new hash gives it.
    void Vouch(std::string_view key, std::string content) {
        CatalogueEntry& entry = Find(key);
        entry.hashCode = ShortMd5(content);
        entry.size = static_cast<int32_t>(content.size());
        files.emplace_back(AppendHash(key, entry.hashCode), std::move(content));
    }
    // A file that the catalogue may list under any name.
    void Serve(std::string name, std::string content) {
        files.emplace_back(std::move(name), std::move(content));
    }

    void Save() const {
        for (const auto& [name, content] : files) WriteFile(folder / name, content);
        const std::string pack = LzmaPack::Pack(BundleCatalog::Write(entries));
        WriteFile(CatalogueFile(), pack);
        ABConfig config = ABConfig::Parse(publishedConfig).value();
        config.hashCode = ShortMd5(pack);
        config.size = static_cast<int32_t>(pack.size());
        WriteFile(ConfigFile(), config.ToJson());
    }

    // The files that Save added stay, unlisted.
    void Mend() const {
        WriteFile(CatalogueFile(), publishedCatalogue);
        WriteFile(ConfigFile(), publishedConfig);
    }

    const std::filesystem::path folder;  // of the server's assets, all versions
    const int version;

private:
    std::filesystem::path CatalogueFile() const {
        return folder / AppendHash(catalogueFileName, std::to_string(version));
    }
    std::filesystem::path ConfigFile() const {
        return folder / AppendHash(configFileName, std::to_string(version));
    }

    const std::string publishedCatalogue, publishedConfig;
    std::vector<std::pair<std::string, std::string>> files;

public:
    std::vector<CatalogueEntry> entries;  // as the catalogue will list them
};

}  // namespace veltrane::test

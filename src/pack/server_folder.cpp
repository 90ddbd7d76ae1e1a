#include "pack/server_folder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "resources/update/server_config.h"

namespace veltrane::pack {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string WithVersion(std::string_view name, int32_t version) {
    return AppendHash(name, std::to_string(version));
}

// The version in a name that WithVersion made of `name`.
std::optional<int32_t> VersionIn(std::string_view fileName, std::string_view name) {
    const size_t dot = name.rfind('.');
    const std::string prefix = std::string(name.substr(0, dot)) + "_";
    const std::string_view extension = name.substr(dot);
    if (!fileName.starts_with(prefix) || !fileName.ends_with(extension)) return std::nullopt;
    fileName.remove_prefix(prefix.size());
    fileName.remove_suffix(extension.size());
    return ParseInt32(fileName);
}

// As clients read a version file; 0 and below mean none to them.
std::optional<int32_t> VersionOf(std::string_view text) {
    const std::optional<int32_t> version = ParseInt32(text);
    return version > 0 ? version : std::nullopt;
}

// Enough of a file's content to recognise it, in a form that a terminal shows on one line.
std::string Excerpt(std::string_view content) {
    constexpr size_t shown = 40;
    const std::string quoted = nlohmann::json(std::string(content.substr(0, shown)))
                                   .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return content.size() > shown ? quoted + "..." : quoted;
}

std::string ConfigText(const DownloadSettings& config, std::string_view packedCatalogue) {
    const auto size = static_cast<int32_t>(packedCatalogue.size());
    return ABConfig{ShortMd5(packedCatalogue), size, config.enableHC, config.errorLevel, config.dtc}.ToJson();
}

std::string ReviewText(const std::vector<std::string>& entries) {
    return OrderedJson{{"t", fmt::to_string(fmt::join(entries, ";"))}}.dump();
}

std::string InstallerText(const InstallerSettings& installer) {
    const OrderedJson current{{"fixver", installer.fixver},
                              {"ver", installer.ver},
                              {"url", installer.url},
                              {"size", installer.size}};
    return OrderedJson{{"curver", current}}.dump();
}

}  // namespace

ServerFolder::ServerFolder(const std::filesystem::path& root, const std::string& apkpath)
    : assets(root / serverAssetFolder), installers(root / "exe" / apkpath) {}

std::optional<std::string> ServerFolder::FindOwnFileOnTheWay(std::string_view key) {
    // All that the folder holds for itself lies at its top. A hash may be all digits, and then the name
    // reads as a version's.
    const std::vector<std::string> names = Split(ToLower(AppendHash(key, "1234567890")), '/');
    const auto first = std::ranges::find_if(names, [](const std::string& name) { return !name.empty(); });
    if (first == names.end()) return std::nullopt;
    for (const char* own : {versionFileName, previewVersionFileName, reviewFileName, reportAddressFileName}) {
        if (*first == own) return *first;
    }
    for (const char* own : {catalogueFileName, configFileName}) {
        if (VersionIn(*first, own)) return *first;
    }
    return std::nullopt;
}

std::optional<int32_t> ServerFolder::ReadVersion(bool preview) const {
    const std::optional<int32_t> version =
        VersionOf(assets.Read(preview ? previewVersionFileName : versionFileName).value_or(""));
    return version && HasFilesOf(*version) ? version : std::nullopt;
}

std::vector<std::string> ServerFolder::DescribeUnreadableVersionFiles() const {
    std::vector<std::string> lines;
    for (const char* name : {versionFileName, previewVersionFileName}) {
        const std::optional<std::string> content = assets.Read(name);
        if (!content) continue;
        const std::optional<int32_t> version = VersionOf(*content);
        if (!version) {
            lines.push_back(fmt::format("{}/{} holds {}, which clients cannot read as a version",
                                        serverAssetFolder, name, Excerpt(*content)));
        } else if (!HasFilesOf(*version)) {
            lines.push_back(fmt::format("{}/{} holds {}, a version of which this server holds no files",
                                        serverAssetFolder, name, Excerpt(*content)));
        }
    }
    return lines;
}

bool ServerFolder::HasFilesOf(int32_t version) const {
    return assets.Read(WithVersion(configFileName, version)) ||
           assets.Read(WithVersion(catalogueFileName, version));
}

std::map<std::string, CatalogueEntry> ServerFolder::ReadCatalogue(int32_t version) const {
    std::map<std::string, CatalogueEntry> catalogue;
    try {
        const std::string packed = assets.Read(WithVersion(catalogueFileName, version)).value_or("");
        if (const auto entries = BundleCatalog::Read(LzmaPack::Unpack(packed))) {
            for (const CatalogueEntry& entry : *entries) catalogue[entry.url] = entry;
        }
    } catch (const Error&) {
        // It only saves work and tells what changed.
    }
    return catalogue;
}

std::optional<std::string> ServerFolder::ReadAsset(const CatalogueEntry& entry) const {
    return assets.Read(AppendHash(entry.url, entry.hashCode));
}

std::optional<int32_t> ServerFolder::ReadHighestVersion() const {
    std::optional<int32_t> highest = std::max(ReadVersion(false), ReadVersion(true));
    for (const std::string& file : assets.ListFiles()) {
        for (const char* name : {catalogueFileName, configFileName})
            highest = std::max(highest, VersionIn(file, name));
    }
    return highest;
}

bool ServerFolder::HoldsVersion(int32_t version) const {
    if (assets.Read(WithVersion(configFileName, version))) return true;
    const bool named = ReadVersion(false) == version || ReadVersion(true) == version;
    return named && assets.Read(WithVersion(catalogueFileName, version));
}

void ServerFolder::CheckUnused(int32_t version, std::string_view packedCatalogue,
                               const GameSettings& settings) const {
    const auto catalogue = assets.Read(WithVersion(catalogueFileName, version));
    const auto config = assets.Read(WithVersion(configFileName, version));
    if (catalogue == packedCatalogue && config == ConfigText(settings.config, packedCatalogue)) return;
    const int32_t highest = ReadHighestVersion().value_or(version);
    if (highest >= lastVersion) {
        throw Error(fmt::format(
            "version {} already holds other content on this server, which also holds version {}, {}; publish "
            "this under a number that it has never held",
            version, highest,
            highest == lastVersion ? "the last that the tool takes, so no number is left above it"
                                   : "the last there is"));
    }
    throw Error(
        fmt::format("version {} already holds other content on this server; publish this as version {}",
                    version, highest + 1));
}

void ServerFolder::WriteAsset(const CatalogueEntry& entry, std::string_view content) const {
    assets.Write(AppendHash(entry.url, entry.hashCode), content);
}

void ServerFolder::Publish(int32_t version, bool preview, std::string_view packedCatalogue,
                           const GameSettings& settings) const {
    assets.Write(WithVersion(catalogueFileName, version), packedCatalogue);
    assets.Write(WithVersion(configFileName, version), ConfigText(settings.config, packedCatalogue));

    const auto writeShared = [preview](const OutputFolder& folder, const std::string& path,
                                       const std::string& text) {
        preview ? folder.WriteIfMissing(path, text) : folder.Write(path, text);
    };
    writeShared(assets, reviewFileName, ReviewText(settings.review));
    writeShared(installers, fmt::format("exeinfo_{}.json", settings.channel),
                InstallerText(settings.installer));
    // Every client asks for it. Without an address in it, no report is sent.
    writeShared(assets, reportAddressFileName, settings.reportAddress + "\n");

    // Every client needs both version files, in a form that it can read. A preview that is ahead of the
    // standard version stays.
    const bool previewIsAhead = ReadVersion(true) > std::max(ReadVersion(false).value_or(0), version);
    if (preview || !previewIsAhead) assets.Write(previewVersionFileName, std::to_string(version));
    if (!preview || !ReadVersion(false)) assets.Write(versionFileName, std::to_string(version));
}

}  // namespace veltrane::pack

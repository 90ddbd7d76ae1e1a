#include "resources/catalogue/asset_caching.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "base/confined_folder.h"
#include "base/files.h"
#include "base/percent_encoding.h"
#include "base/text.h"
#include "core/config.h"
#include "engine/scene/application.h"
#include "resources/catalogue/catalogue.h"
#include "resources/res_loader.h"
#include "resources/transfer/asset_writer.h"

namespace veltrane {
namespace {

// Exists from just before the catalogue is replaced until its version is recorded.
constexpr char doubtFileName[] = "version.pending";
constexpr char retiredFileName[] = "catalogue.retired";

std::string_view InsideItsFolder(std::string_view path) {
    if (!StaysInsideFolder(path))
        throw Error(fmt::format("the path {} leaves its folder", PercentEncode(path, "")));
    return path;
}

std::string PathBelow(const std::string& folder, std::string_view path) {
    return fmt::format("{}/{}", folder, InsideItsFolder(path));
}

void LogDamage(std::string_view message) {
    ResLoader::GetLogErrorLevel() < 0 ? Logger::Warning(message) : Logger::Error(message);
}

void LogFlagFailure() { Logger::Warning("SetFileDownloadFail:" + std::generic_category().message(errno)); }

// Nothing below the data folder is reached through a link: another app or a restored backup may have put one
// there, and the client must not read, write or remove what lies outside on its behalf.
ConfinedFolder DataFolder() { return ConfinedFolder(Application::persistentDataPath); }

std::optional<std::string> WriteNow(std::string_view name, std::string content) {
    const auto writer = AssetWriter::CreateNew(name, "", AssetWriter::Mode::Synchronous);
    writer->Start(Bytes::Adopt(std::move(content)));
    return writer->GetError();
}

}  // namespace

const std::string& AssetCaching::GetRemoteRoot() {
    if (remoteAssetBundleRoot.empty()) remoteAssetBundleRoot = game::Config::remoteResUrl + serverAssetFolder;
    return remoteAssetBundleRoot;
}

std::string AssetCaching::GetUrl(std::string_view name) {
    return fmt::format("{}/{}", GetRemoteRoot(), name);
}

std::string AssetCaching::GetUrl(std::string_view name, std::string_view hash) {
    std::string escaped;
    // The catalogue cannot tell an empty hash from none, and a file without one keeps its plain name.
    for (const char character : hash.empty() ? std::string(name) : AppendHash(name, hash)) {
        const bool hasMeaning = character == '%' || character == '?' || character == '#';
        escaped += hasMeaning ? fmt::format("%{:02X}", character) : std::string(1, character);
    }
    return GetUrl(escaped);
}

void AssetCaching::ChangeUrl(std::string base) {
    game::Config::remoteResUrl = std::move(base);
    remoteAssetBundleRoot.clear();
}

std::string AssetCaching::GetCachePath(std::string_view path) {
    return PathBelow(Application::persistentDataPath, path);
}

std::string AssetCaching::GetBuildinPath(std::string_view path) {
    return PathBelow(Application::streamingAssetsPath, path);
}

std::string AssetCaching::ReadFromCache(std::string_view path) {
    return DataFolder().Read(InsideItsFolder(path));
}

Descriptor AssetCaching::OpenCached(std::string_view path) {
    return DataFolder().Open(InsideItsFolder(path), O_RDONLY);
}

void AssetCaching::WriteToCache(std::string_view path, std::string_view content, Durability durability) {
    ConfinedFolder(Application::persistentDataPath, true).Write(InsideItsFolder(path), content, durability);
}

bool AssetCaching::IsCached(std::string_view path) {
    InsideItsFolder(path);
    try {
        return DataFolder().GetKind(path) == ConfinedFolder::Kind::File;
    } catch (const Error&) {
        return false;  // there is no data folder yet
    }
}

void AssetCaching::DeleteFromCache(std::string_view path, LogKind onFailure) try {
    if (path == catalogueFileName) CloseCatalogueFile();
    // A folder under the name of a file is for the writer to clear, when a file is to take its place.
    const ConfinedFolder folder = DataFolder();
    if (folder.GetKind(InsideItsFolder(path)) != ConfinedFolder::Kind::Folder) folder.Remove(path);
} catch (const std::exception& failure) {
    Logger::Write({onFailure, failure.what()});
}

bool AssetCaching::RemoveLinksToCached(std::string_view path) try {
    if (!DataFolder().RemoveLinks(InsideItsFolder(path))) return false;
    Logger::Warning(
        fmt::format("a link stood in the cache in place of {} or a folder of it, and is taken away",
                    PercentEncode(path, "")));
    return true;
} catch (const Error& failure) {
    Logger::Warning(failure.what());
    return false;
}

void AssetCaching::CleanCache() {
    CloseCatalogueFile();
    std::error_code ignored;
    if (!std::filesystem::exists(Application::persistentDataPath, ignored)) return;
    DataFolder().Clear();
}

std::shared_ptr<Catalogue> AssetCaching::ReadABConfigData(std::string& bytes, const Catalogue* older) try {
    std::optional<std::vector<CatalogueEntry>> entries = BundleCatalog::Read(bytes);
    if (!entries) return nullptr;
    // Each download of one would make room by removing the other, or write the other's file.
    if (const auto clash = FindPathsThatClash(*entries)) throw Error(*clash);
    for (CatalogueEntry& entry : *entries) {
        const ResInfo* before = older ? older->Find(entry.url) : nullptr;
        if (!before || !before->downloaded || before->hashCode != entry.hashCode) continue;
        entry.downloaded = true;
        bytes[entry.tagPos] |= 1;
    }
    return std::make_shared<Catalogue>(std::move(*entries));
} catch (const std::exception& failure) {
    LogDamage(fmt::format("[version file error]   version:{} message:{}", BundleCatalog::ReadVersion(bytes),
                          failure.what()));
    return nullptr;
}

std::optional<std::string> AssetCaching::DecompressLZMA(std::string_view pack) try {
    return LzmaPack::Unpack(pack);
} catch (const std::exception& failure) {
    LogDamage(fmt::format("[decompress lzma error]  message:{}", failure.what()));
    return std::nullopt;
}

std::optional<std::string> AssetCaching::StoreCatalogue(std::string bytes, int32_t version) {
    CloseCatalogueFile();
    if (auto error = WriteNow(doubtFileName, "")) return error;
    if (auto error = WriteNow(catalogueFileName, std::move(bytes))) return error;
    if (SetVersion(version)) DeleteFromCache(doubtFileName);
    return std::nullopt;
}

bool AssetCaching::IsVersionInDoubt() { return IsCached(doubtFileName); }

int32_t AssetCaching::GetVersion() try {
    return ParseInt32(WithoutByteOrderMark(ReadFromCache(versionFileName))).value_or(0);
} catch (const Error& failure) {
    if (IsCached(versionFileName)) Logger::Warning(failure.what());
    return 0;
}

void AssetCaching::RetireCatalogue() {
    CloseCatalogueFile();
    // While an earlier one is still there, nothing has been downloaded since.
    if (!HasRetiredCatalogue() && IsCached(catalogueFileName)) try {
            DataFolder().Rename(catalogueFileName, retiredFileName);
        } catch (const Error& failure) {
            Logger::Warning(failure.what());
        }
    DeleteFromCache(catalogueFileName);
}

bool AssetCaching::HasRetiredCatalogue() { return IsCached(retiredFileName); }

void AssetCaching::InheritRetiredFlags(std::string& bytes) try {
    if (!HasRetiredCatalogue()) return;
    if (auto entries = BundleCatalog::Read(ReadFromCache(retiredFileName))) {
        const Catalogue retired(std::move(*entries));
        ReadABConfigData(bytes, &retired);
    }
} catch (const Error&) {
    // Damage is one reason to retire a catalogue, and was logged then.
}

void AssetCaching::DropRetiredCatalogue() {
    if (HasRetiredCatalogue()) DataFolder().Remove(retiredFileName);
}

bool AssetCaching::SetVersion(int32_t version) try {
    WriteToCache(versionFileName, fmt::format("\uFEFF{}", version), Durability::SurvivesPowerLoss);
    return true;
} catch (const Error& failure) {
    Logger::Warning(failure.what());
    return false;
}

void AssetCaching::SetFileDownloaded(int32_t offset, uint8_t value) {
    if (abFileStream < 0) try {
            // Until CloseCatalogueFile.
            abFileStream = DataFolder().Open(catalogueFileName, O_WRONLY).Release();
        } catch (const Error&) {
            errno = ENOENT;
        }
    if (abFileStream < 0 || pwrite(abFileStream, &value, 1, offset) != 1) LogFlagFailure();
}

void AssetCaching::CloseCatalogueFile() {
    if (abFileStream >= 0 && close(std::exchange(abFileStream, -1)) != 0) LogFlagFailure();
}

}  // namespace veltrane

#include "resources/catalogue/asset_caching.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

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

std::string PathBelow(const std::string& folder, std::string_view path) {
    if (!StaysInsideFolder(path))
        throw Error(fmt::format("the path {} leaves its folder", PercentEncode(path, "")));
    return fmt::format("{}/{}", folder, path);
}

void LogDamage(std::string_view message) {
    ResLoader::GetLogErrorLevel() < 0 ? Logger::Warning(message) : Logger::Error(message);
}

void LogFlagFailure() { Logger::Warning("SetFileDownloadFail:" + std::generic_category().message(errno)); }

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

bool AssetCaching::IsCached(std::string_view path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(GetCachePath(path), ignored);
}

void AssetCaching::DeleteFromCache(std::string_view path, LogKind onFailure) try {
    if (path == catalogueFileName) CloseCatalogueFile();
    std::filesystem::remove(GetCachePath(path));
} catch (const std::exception& failure) {
    Logger::Write({onFailure, failure.what()});
}

void AssetCaching::CleanCache() {
    CloseCatalogueFile();
    if (!std::filesystem::exists(Application::persistentDataPath)) return;
    for (const auto& entry : std::filesystem::directory_iterator(Application::persistentDataPath))
        std::filesystem::remove_all(entry);
}

std::shared_ptr<Catalogue> AssetCaching::ReadABConfigData(std::string& bytes, const Catalogue* older) try {
    std::optional<std::vector<CatalogueEntry>> entries = BundleCatalog::Read(bytes);
    if (!entries) return nullptr;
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
    return ParseInt32(WithoutByteOrderMark(ReadFile(GetCachePath(versionFileName)))).value_or(0);
} catch (const Error& failure) {
    if (IsCached(versionFileName)) Logger::Warning(failure.what());
    return 0;
}

void AssetCaching::RetireCatalogue() {
    CloseCatalogueFile();
    // While an earlier one is still there, nothing has been downloaded since.
    std::error_code ignored;
    if (!HasRetiredCatalogue())
        std::filesystem::rename(GetCachePath(catalogueFileName), GetCachePath(retiredFileName), ignored);
    DeleteFromCache(catalogueFileName);
}

bool AssetCaching::HasRetiredCatalogue() { return IsCached(retiredFileName); }

void AssetCaching::InheritRetiredFlags(std::string& bytes) try {
    if (!HasRetiredCatalogue()) return;
    if (auto entries = BundleCatalog::Read(ReadFile(GetCachePath(retiredFileName)))) {
        const Catalogue retired(std::move(*entries));
        ReadABConfigData(bytes, &retired);
    }
} catch (const Error&) {
    // Damage is one reason to retire a catalogue, and was logged then.
}

void AssetCaching::DropRetiredCatalogue() {
    if (HasRetiredCatalogue()) std::filesystem::remove(GetCachePath(retiredFileName));
}

bool AssetCaching::SetVersion(int32_t version) try {
    WriteFile(GetCachePath(versionFileName), fmt::format("\uFEFF{}", version), Durability::SurvivesPowerLoss);
    return true;
} catch (const Error& failure) {
    Logger::Warning(failure.what());
    return false;
}

void AssetCaching::SetFileDownloaded(int32_t offset, uint8_t value) {
    if (abFileStream < 0) abFileStream = open(GetCachePath(catalogueFileName).c_str(), O_WRONLY | O_CLOEXEC);
    if (abFileStream < 0 || pwrite(abFileStream, &value, 1, offset) != 1) LogFlagFailure();
}

void AssetCaching::CloseCatalogueFile() {
    if (abFileStream >= 0 && close(std::exchange(abFileStream, -1)) != 0) LogFlagFailure();
}

}  // namespace veltrane

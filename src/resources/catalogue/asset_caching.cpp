#include "resources/catalogue/asset_caching.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/confined_folder.h"
#include "base/files.h"
#include "base/lzma.h"
#include "base/percent_encoding.h"
#include "base/text.h"
#include "core/config.h"
#include "engine/platform/preferences.h"
#include "engine/scene/application.h"
#include "resources/catalogue/catalogue.h"
#include "resources/res_loader.h"
#include "resources/transfer/asset_writer.h"

namespace veltrane {
namespace {

// Exists from just before the catalogue is replaced until its version is recorded.
constexpr char doubtFileName[] = "version.pending";
// What SetVersion writes is a byte-order mark and at most eleven characters.
constexpr int64_t mostVersionBytes = 64;
constexpr char retiredFileName[] = "catalogue.retired";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view InsideItsFolder(std::string_view path) {
    if (!StaysInsideFolder(path))
        throw Error(fmt::format("the path {} leaves its folder", PercentEncode(path, "")));
    return path;
}

std::string PathBelow(const std::string& folder, std::string_view path) {
    return fmt::format("{}/{}", folder, InsideItsFolder(path));
}

// What a server or an install sent is at fault, not the client, so no stack of the client's goes with it.
void LogDamage(std::string_view message) {
    const LogKind kind = ResLoader::GetLogErrorLevel() < 0 ? LogKind::Warning : LogKind::Error;
    Logger::Write({kind, std::string(message)});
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

std::string AssetCaching::GetCacheName(std::string_view path) {
    std::string name;
    for (const std::string& part : Split(path, '/')) {
        if (!part.empty() && part != ".") name += (name.empty() ? "" : "/") + part;
    }
    return name;
}

std::span<const std::string_view> AssetCaching::GetOwnFileNames() {
    static constexpr std::string_view names[] = {versionFileName, Preferences::fileName, catalogueFileName,
                                                 doubtFileName, retiredFileName};
    return names;
}

std::string AssetCaching::OwnName::Describe() const {
    if (isTemporary) {
        return fmt::format("{} ends in {}, which the client keeps for the names of its own temporary files",
                           name, temporarySuffix);
    }
    return fmt::format("its download would take the place of the client's own {}, or pass through it", name);
}

std::optional<AssetCaching::OwnName> AssetCaching::FindOwnFileOnTheWay(std::string_view path) {
    const auto sameName = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    };
    const std::string_view suffix = temporarySuffix;
    bool isFirst = true;
    // Asked of every entry of a catalogue, so the names are only looked at where they stand.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        start = end + 1;
        // The cache skips empty names and ".", so "./version.txt" is the file itself.
        if (name.empty() || name == ".") continue;
        if (std::exchange(isFirst, false)) {
            for (const std::string_view own : GetOwnFileNames()) {
                if (sameName(name, own)) return OwnName{std::string(own)};
            }
        }
        if (name.size() >= suffix.size() && sameName(name.substr(name.size() - suffix.size()), suffix))
            return OwnName{std::string(name), true};
    }
    return std::nullopt;
}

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

const ConfinedFolder::Size AssetCaching::versionFileSize = ConfinedFolder::Size::AtMost(mostVersionBytes);
// No catalogue larger than a pack may unpack to is ever written.
const ConfinedFolder::Size AssetCaching::catalogueSize = ConfinedFolder::Size::AtMost(maxLzmaLength);
// No more than a body may hold.
const ConfinedFolder::Size AssetCaching::localFileSize = ConfinedFolder::Size::AtMost(INT32_MAX);

ConfinedFolder::Size AssetCaching::EntrySize(int32_t size) {
    // A download is written only when it has the size that the catalogue gives.
    return size > 0 ? ConfinedFolder::Size::Exactly(size) : localFileSize;
}

std::optional<std::string> AssetCaching::ReadFromCache(std::string_view path, ConfinedFolder::Size size) {
    return DataFolder().Read(InsideItsFolder(path), size);
}

Descriptor AssetCaching::OpenCached(std::string_view path, ConfinedFolder::Size size) {
    return DataFolder().OpenFile(InsideItsFolder(path), O_RDONLY, size);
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
    // A folder under the name of a file is for the writer to clear, when a file is to take its place; where
    // nothing is, as below a folder that has gone, nothing is to be done.
    const ConfinedFolder folder = DataFolder();
    const ConfinedFolder::Kind kind = folder.GetKind(InsideItsFolder(path));
    if (kind != ConfinedFolder::Kind::Folder && kind != ConfinedFolder::Kind::None) folder.Remove(path);
} catch (const std::exception& failure) {
    Logger::Write({onFailure, failure.what()});
}

bool AssetCaching::RemoveStrangers(std::string_view path, ConfinedFolder::Size size) try {
    const auto stranger = DataFolder().RemoveStrangers(InsideItsFolder(path), size);
    if (!stranger) return false;
    const std::string name = PercentEncode(path, "");
    if (stranger->at == GetCacheName(path)) {
        Logger::Warning(
            fmt::format("{} stood in the cache in place of {}, and is taken away", stranger->what, name));
    } else {
        Logger::Warning(
            fmt::format("{} stood in the cache at {}, in place of a folder of {}, and is taken away",
                        stranger->what, PercentEncode(stranger->at, ""), name));
    }
    return true;
} catch (const Error& failure) {
    Logger::Warning(failure.what());
    return false;
}

namespace {

std::string CountOfDownloads(size_t count) {
    return count == 1 ? "1 file that the catalogue has as downloaded"
                      : fmt::format("{} files that the catalogue has as downloaded", count);
}

}  // namespace

void AssetCaching::LostFolders::Tell() const {
    for (const Folder& folder : folders) {
        const std::string path = PercentEncode(folder.path, "");
        const char* are = folder.downloads == 1 ? "is" : "are";
        if (folder.stranger.empty()) {
            Logger::Warning(
                fmt::format("the folder {} is missing from the cache, and the {} below it {} fetched again",
                            path, CountOfDownloads(folder.downloads), are));
        } else {
            Logger::Warning(fmt::format(
                "{} stood in the cache at {}, in place of the folder of {}, and is taken away; {} {} fetched "
                "again",
                folder.stranger, path, CountOfDownloads(folder.downloads),
                folder.downloads == 1 ? "it" : "they", are));
        }
    }
}

bool AssetCaching::HoldsDownload(std::string_view path, ConfinedFolder::Size size, LostFolders& lost) {
    const std::string name = GetCacheName(path);
    const auto isBelow = [&](const LostFolders::Folder& folder) {
        return name.starts_with(folder.path) && name.size() > folder.path.size() &&
               name[folder.path.size()] == '/';
    };
    // Whatever lay in a folder that has gone went with it, which needs no look.
    if (const auto found = std::ranges::find_if(lost.folders, isBelow); found != lost.folders.end()) {
        ++found->downloads;
        return false;
    }
    const ConfinedFolder folder = DataFolder();
    // Asked of every file that a request counts as there, so the usual answer takes one look: a regular file
    // of a size that fits, reached through folders alone, leaves RemoveStrangers nothing to take away.
    try {
        struct stat status;
        if (const Descriptor file = folder.Open(InsideItsFolder(path), O_PATH | O_NOFOLLOW);
            file && fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) && size.Fits(status.st_size)) {
            return true;
        }
        if (const auto stranger = folder.RemoveStrangers(path, size)) {
            if (stranger->at != name) {
                lost.folders.push_back({stranger->at, stranger->what, 1});
                return false;
            }
            Logger::Warning(fmt::format("{} stood in the cache in place of {}, and is taken away",
                                        stranger->what, PercentEncode(path, "")));
            return false;
        }
    } catch (const Error& failure) {
        Logger::Warning(failure.what());
    }
    if (IsCached(path)) return true;
    // The highest folder of it that has gone, if any.
    for (size_t slash = name.find('/'); slash != name.npos; slash = name.find('/', slash + 1)) {
        if (folder.GetKind(std::string_view(name).substr(0, slash)) == ConfinedFolder::Kind::None) {
            lost.folders.push_back({name.substr(0, slash), "", 1});
            return false;
        }
    }
    Logger::Warning(fmt::format(
        "{}, which the catalogue has as downloaded, is missing from the cache, and is fetched again",
        PercentEncode(path, "")));
    return false;
}

void AssetCaching::CleanCache() {
    CloseCatalogueFile();
    std::error_code ignored;
    if (!std::filesystem::exists(Application::persistentDataPath, ignored)) return;
    DataFolder().Clear();
}

std::shared_ptr<Catalogue> AssetCaching::ReadCatalogue(std::string& bytes, const Catalogue* older) {
    std::optional<std::vector<CatalogueEntry>> entries = ReadCatalogueEntries(bytes);
    if (!entries) return nullptr;
    for (CatalogueEntry& entry : *entries) {
        const ResInfo* before = older ? older->Find(entry.url) : nullptr;
        if (!before || !before->downloaded || before->hashCode != entry.hashCode) continue;
        entry.downloaded = true;
        bytes[entry.tagPos] |= 1;
    }
    return std::make_shared<Catalogue>(std::move(*entries));
}

std::shared_ptr<Catalogue> AssetCaching::ReadABConfigData(std::string& bytes, const Catalogue* older,
                                                          int32_t release) try {
    return ReadCatalogue(bytes, older);
} catch (const std::exception& failure) {
    LogDamage(fmt::format("[version file error]   version:{} message:{}", release, failure.what()));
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
    const std::optional<std::string> text = ReadFromCache(versionFileName, versionFileSize);
    return text ? ParseInt32(WithoutByteOrderMark(*text)).value_or(0) : 0;
} catch (const Error& failure) {
    Logger::Warning(failure.what());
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

void AssetCaching::InheritRetiredFlags(std::string& bytes) {
    if (!HasRetiredCatalogue()) return;
    std::optional<std::string> retiredBytes;
    try {
        retiredBytes = ReadFromCache(retiredFileName, catalogueSize);
    } catch (const Error& failure) {
        return Logger::Warning(failure.what());
    }
    try {
        if (auto entries = retiredBytes ? BundleCatalog::Read(*retiredBytes) : std::nullopt) {
            const Catalogue retired(std::move(*entries));
            ReadCatalogue(bytes, &retired);
        }
    } catch (const Error&) {
        // Damage is one reason to retire a catalogue, and was logged then; the new one's is logged when it is
        // read for use.
    }
}

void AssetCaching::DropRetiredCatalogue() {
    if (HasRetiredCatalogue()) DataFolder().Remove(retiredFileName);
}

bool AssetCaching::SetVersion(int32_t version) try {
    const ConfinedFolder folder(Application::persistentDataPath, true);
    // A folder that someone left under the name, or under its temporary one, would refuse every write.
    folder.MakeRoomFor(versionFileName);
    folder.Write(versionFileName, fmt::format("\uFEFF{}", version), Durability::SurvivesPowerLoss);
    return true;
} catch (const Error& failure) {
    Logger::Warning(failure.what());
    return false;
}

void AssetCaching::SetFileDownloaded(int32_t offset, uint8_t value) {
    try {
        // A hard link may have been made to it since it was opened, or it may have been replaced.
        struct stat status;
        if (abFileStream >= 0 && (fstat(abFileStream, &status) != 0 || status.st_nlink != 1))
            CloseCatalogueFile();
        // Until CloseCatalogueFile.
        if (abFileStream < 0) abFileStream = OpenForFlags().Release();
    } catch (const Error& failure) {
        return Logger::Warning(std::string("SetFileDownloadFail:") + failure.what());
    }
    if (abFileStream < 0 || pwrite(abFileStream, &value, 1, offset) != 1) LogFlagFailure();
}

// A write in place reaches the file under each of its names, and a hard link that someone made in place of
// the catalogue gives it a name outside. A catalogue with more than one name is first written afresh, so that
// it has one.
Descriptor AssetCaching::OpenForFlags() {
    const ConfinedFolder folder = DataFolder();
    Descriptor file = folder.OpenFile(catalogueFileName, O_RDWR, catalogueSize);
    struct stat status;
    if (!file || fstat(file.Get(), &status) != 0 || status.st_nlink == 1) return file;

    const std::optional<std::string> content = ReadAll(file.Get(), catalogueSize.most);
    if (!content)
        throw Error(fmt::format("cannot read the catalogue: {}", std::generic_category().message(errno)));
    folder.Write(catalogueFileName, *content);
    Logger::Warning("the catalogue had other names than its own, and is written afresh");
    file = folder.OpenFile(catalogueFileName, O_WRONLY, catalogueSize);
    if (file && (fstat(file.Get(), &status) != 0 || status.st_nlink != 1))
        throw Error("the catalogue has other names than its own");
    return file;
}

void AssetCaching::CloseCatalogueFile() {
    if (abFileStream >= 0 && close(std::exchange(abFileStream, -1)) != 0) LogFlagFailure();
}

}  // namespace veltrane

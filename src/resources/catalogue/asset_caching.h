#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/confined_folder.h"
#include "base/descriptor_io.h"
#include "base/files.h"
#include "engine/scene/logger.h"

namespace veltrane {

class Catalogue;

// Where asset files are (on the server, in the install, in the device cache) and the cache's own records.
//
// The cache holds each downloaded file under its catalogue key, the unpacked catalogue, whose flag bytes
// say which of them are there, and "version.txt". A file is in place before its flag is set, so a kill at
// any moment costs at most a download.
class AssetCaching {
public:
    // Follows Config::remoteResUrl as it was at first use, so that a catalogue and its files come from one
    // server. Only ChangeUrl moves it.
    static const std::string& GetRemoteRoot();
    // The address of a file with a fixed name, which may carry a query.
    static std::string GetUrl(std::string_view name);
    // The address of a file that has its hash or version in its name, unless it has none.
    static std::string GetUrl(std::string_view name, std::string_view hash);
    static void ChangeUrl(std::string base);

    // These two throw for a path that could lead out of the folder.
    static std::string GetCachePath(std::string_view path);
    static std::string GetBuildinPath(std::string_view path);

    // How large the files that the client keeps may be: the version file, a catalogue, a file that scripts
    // write, and a downloaded file of the catalogue's size (of any size when it gives none).
    static const ConfinedFolder::Size versionFileSize, catalogueSize, localFileSize;
    static ConfinedFolder::Size EntrySize(int32_t size);

    // These reach the file through no link, and throw for a path that could lead out of the folder. Where a
    // regular file of that size must be, anything else is taken away unread (a FIFO or a device is never
    // waited on), and the Error says what it was.
    // None when there is no file.
    static std::optional<std::string> ReadFromCache(std::string_view path, ConfinedFolder::Size size);
    // For reading. An invalid descriptor, with errno ENOENT, when there is no such file.
    static Descriptor OpenCached(std::string_view path, ConfinedFolder::Size size);
    static void WriteToCache(std::string_view path, std::string_view content,
                             Durability durability = Durability::SurvivesKill);

    // The path of a file as the cache holds it, where empty names and "." stand for nothing: "raw//./x" is
    // "raw/x".
    static std::string GetCacheName(std::string_view path);
    // The files that the client keeps for itself in the data folder, beside the downloads: the version file,
    // the catalogue, the preferences and the markers of an update.
    static std::span<const std::string_view> GetOwnFileNames();
    // A name on a download's way that the client keeps for itself.
    struct OwnName {
        std::string name;  // the client's own spelling of its file, or the path's of a temporary name
        bool isTemporary = false;

        // Why no download may take that way, in the words of both the client and the packing tool.
        std::string Describe() const;
    };
    // What a download at `path` (a catalogue key) would take the place of, or pass through, that is the
    // client's own: one of its files, or what one is written under until it is whole; or a name with the
    // temporary suffix, which the client would clear as a leftover of its own. Names are compared in any
    // case, as a data folder may not tell them apart. None when the path keeps clear of them all.
    static std::optional<OwnName> FindOwnFileOnTheWay(std::string_view path);

    static bool IsCached(std::string_view path);
    static void DeleteFromCache(std::string_view path, LogKind onFailure = LogKind::Warning);
    // Takes away whatever stands in the cache where a folder of the path must be and is none, and anything at
    // the path that is no regular file of that size, and logs that in one line. True when there was one.
    static bool RemoveStrangers(std::string_view path, ConfinedFolder::Size size);

    // The folders that a check of the downloads found gone from the cache, or took away as RemoveStrangers
    // does, each with the number of downloads that it held, so that each is told in one line, however many
    // files went with it.
    class LostFolders {
    public:
        // One line for each folder.
        void Tell() const;

    private:
        friend class AssetCaching;
        struct Folder {
            std::string path;      // as the cache names it
            std::string stranger;  // what stood in its place, or empty when nothing did
            size_t downloads = 0;
        };
        std::vector<Folder> folders;
    };
    // Whether a downloaded file is still in the cache, as RemoveStrangers leaves it. A file that has gone is
    // logged in one line, unless a folder of it went: that goes into `lost`.
    static bool HoldsDownload(std::string_view path, ConfinedFolder::Size size, LostFolders& lost);
    // Empties the whole persistent data folder.
    static void CleanCache();

    // The catalogue in `bytes`, or none for another format version. Throws an Error that names the fault of
    // one that the client cannot use (ReadCatalogueEntries). Entries that `older` has downloaded with the
    // same hash are marked downloaded, in `bytes` too.
    static std::shared_ptr<Catalogue> ReadCatalogue(std::string& bytes, const Catalogue* older);
    // The same, but the fault is logged, naming `release`, the version that the catalogue was published as,
    // and the result is none.
    static std::shared_ptr<Catalogue> ReadABConfigData(std::string& bytes, const Catalogue* older,
                                                       int32_t release);
    // Logs damage and gives nothing.
    static std::optional<std::string> DecompressLZMA(std::string_view pack);

    // Replaces the cached catalogue and then records its version. Gives the writer's error, after which the
    // old catalogue and version still stand.
    [[nodiscard]] static std::optional<std::string> StoreCatalogue(std::string bytes, int32_t version);
    // True when the last StoreCatalogue did not get to its end, so that the recorded version may belong to
    // another catalogue.
    static bool IsVersionInDoubt();
    // 0 when none is recorded.
    static int32_t GetVersion();

    // Takes the catalogue out of use. Its flags are kept, since they may stand for gigabytes of downloads.
    static void RetireCatalogue();
    static bool HasRetiredCatalogue();
    // Marks in the catalogue `bytes` what the retired one has downloaded, unless either is damaged.
    static void InheritRetiredFlags(std::string& bytes);
    // Must succeed before the next download, which could overwrite a file that those flags vouch for.
    static void DropRetiredCatalogue();

    // Rewrites one flag byte of the cached catalogue, which stays open for the next while it has no other
    // name. A failure is logged.
    static void SetFileDownloaded(int32_t offset, uint8_t value);
    static void CloseCatalogueFile();

private:
    static bool SetVersion(int32_t version);
    static Descriptor OpenForFlags();

    static inline std::string remoteAssetBundleRoot;
    static inline int abFileStream = -1;
};

}  // namespace veltrane

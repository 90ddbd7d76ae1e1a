#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/confined_folder.h"
#include "reflect/object.h"
#include "resources/asset_priority.h"
#include "resources/transfer/pooled.h"

namespace veltrane::inline Engine {
class AssetBundle;
}

namespace veltrane {

class AssetWriter;
class BetterWWW;
struct CatalogueEntry;

enum class CachingStatus { None, Download, Caching, Read, Completed };

// One operation on the device cache: a download into it, or a read from it or from the install. Asking
// KeepWaiting, once a frame, moves it on. Destroying it abandons it, and unloads a bundle that nobody took.
class WWWCaching final : public Pooled {
public:
    enum class ReadAs {
        Bytes,
        Bundle,
        BundleAheadOfDependency,  // whose references are filled in when that dependency arrives
    };

    // Further attempts to open a bundle. Scripts rely on the spelling.
    static inline int32_t loadAssetBunbdleErrorRetryTimes = 0;

    static std::unique_ptr<WWWCaching> Download(const CatalogueEntry& entry);
    // Of a file that must have that size.
    static std::unique_ptr<WWWCaching> LoadFromCache(AssetPriority priority, std::string_view fileName,
                                                     ReadAs form, ConfinedFolder::Size size);
    static std::unique_ptr<WWWCaching> LoadFromBuildin(AssetPriority priority, std::string_view fileName,
                                                       ReadAs form);

    WWWCaching();
    ~WWWCaching();

    bool KeepWaiting();
    // From 0 to 1.
    float GetProgress() const;
    const std::optional<std::string>& GetError() const { return error; }
    // What a completed read brought.
    Bytes GetInternalBytes() const;
    Ref<AssetBundle> TakeBundle();
    std::string ToString() const;

private:
    template <class Start>
    static std::unique_ptr<WWWCaching> CreateNew(CachingStatus status, Start start);

    void StartRead(AssetPriority level, std::string file, ReadAs as);
    void ReadCached();
    void OpenBundle();
    void PollDownload();
    void PollBundle();
    void Complete(std::optional<std::string> failure);

    CachingStatus status = CachingStatus::None;
    std::optional<std::string> error;

    Ref<BetterWWW> webRequest;
    std::shared_ptr<AssetWriter> writer;

    std::string path;
    std::optional<std::string> cachedName;  // below the data folder, when it reads from there
    ConfinedFolder::Size cachedSize;
    std::optional<Bytes> cachedBytes;  // a whole file read from there
    ReadAs form = ReadAs::Bytes;
    AssetPriority priority = AssetPriority::Normal1;
    Ref<BetterWWW> internalLoader;
    Ref<AssetBundle> assetBundle;
    int32_t errorRetryTimes = 0;
};

}  // namespace veltrane

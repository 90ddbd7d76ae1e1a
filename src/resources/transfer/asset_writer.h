#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "resources/transfer/pooled.h"

namespace veltrane {

// One write of a file into the device cache: checked against its hash, all or nothing, and tried up to four
// times. Once started it runs to its end, whether or not anybody still holds it.
class AssetWriter final : public std::enable_shared_from_this<AssetWriter>, public Pooled {
public:
    enum class Mode {
        Asynchronous,  // on the writer thread
        Synchronous,   // inside Start, and synced to the disk
    };

    // On the main thread, where it takes its copy of the settings. Throws for a path that leaves the cache.
    static std::shared_ptr<AssetWriter> CreateNew(std::string_view targetPath, std::string hashCode,
                                                  Mode mode);

    // From any thread. Only the first call counts.
    void Start(Bytes content);
    bool IsDone() const { return end; }
    // None until it is done.
    std::optional<std::string> GetError() const { return end ? error : std::nullopt; }

private:
    friend class AssetWriterThread;

    AssetWriter(std::string_view targetPath, std::string hashCode, Mode mode);

    void ThreadDo();
    bool CheckHash();
    bool TryWrite();

    const std::string path;
    const std::string root;  // the data folder, which the writer never leaves
    const std::string relativePath;
    const std::string hashCode;
    const Mode mode;
    const bool checksHash;
    const bool logsWrongHash;
    Bytes bytes;
    std::optional<std::string> error;  // final before `end` is set
    std::atomic<bool> started = false;
    std::atomic<bool> end = false;
};

}  // namespace veltrane

#include "resources/transfer/asset_writer.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>

#include "base/files.h"
#include "base/percent_encoding.h"
#include "base/text.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/res_loader.h"
#include "resources/transfer/asset_writer_thread.h"

namespace veltrane {
namespace {

using namespace std::chrono_literals;

constexpr int maxAttempts = 4;
constexpr char errorPrefix[] = "AssetWriterError ";

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
    std::error_code unknown;
    return fs::is_directory(fs::symlink_status(path, unknown));  // a link is none
}

// Clears the way below `root` for a file at `relative`, which an earlier release may have had as a folder, or
// below a file of that name: what stands where a folder of the path must be goes, and so does a folder where
// the file must be, with all it holds. Links are taken away, never followed, and nothing at or above `root`
// is touched.
void MakeRoom(const std::string& root, std::string_view relative) {
    std::vector<std::string> names = Split(relative, '/');
    if (names.empty() || names.back().empty() || names.back() == ".")
        throw Error(fmt::format("{} names no file", PercentEncode(relative, "")));
    std::erase_if(names, [](const std::string& name) { return name.empty() || name == "."; });

    // A catalogue may also have put a folder under the name that the write goes through.
    if (const fs::path temporary = fmt::format("{}/{}.~writing", root, relative); IsFolder(temporary))
        fs::remove_all(temporary);

    fs::path at = root;
    for (const std::string& name : names) {
        at /= name;
        std::error_code unknown;
        if (!fs::exists(fs::symlink_status(at, unknown))) return;
        const bool isInTheWay = &name == &names.back() ? IsFolder(at) : !IsFolder(at);
        if (!isInTheWay) continue;
        fs::remove_all(at);
        return;
    }
}

}  // namespace

std::shared_ptr<AssetWriter> AssetWriter::CreateNew(std::string_view targetPath, std::string hashCode,
                                                    Mode mode) {
    return std::shared_ptr<AssetWriter>(new AssetWriter(targetPath, std::move(hashCode), mode));
}

AssetWriter::AssetWriter(std::string_view targetPath, std::string hash, Mode mode)
    : path(AssetCaching::GetCachePath(targetPath)),
      root(Application::persistentDataPath),
      relativePath(targetPath),
      hashCode(std::move(hash)),
      mode(mode),
      // Code is never taken unchecked, whatever the server's configuration says.
      checksHash(IsScriptPath(targetPath) || (ResLoader::IsHashCheckEnabled() && !hashCode.empty())),
      logsWrongHash(ResLoader::GetLogErrorLevel() >= 1) {}

void AssetWriter::Start(Bytes content) {
    if (started.exchange(true)) return;
    bytes = std::move(content);
    mode == Mode::Asynchronous ? AssetWriterThread::AddWriter(shared_from_this()) : ThreadDo();
}

void AssetWriter::ThreadDo() {
    if (CheckHash()) {
        for (int attempt = 1; !TryWrite() && attempt < maxAttempts; ++attempt)
            AssetWriterThread::Sleep(mode == Mode::Asynchronous ? 500ms : 100ms);
    }
    // Freeing a large body is slow too, and better done here than in a frame.
    bytes = {};
    end = true;
}

bool AssetWriter::CheckHash() {
    if (!checksHash) return true;
    const std::string found = ShortMd5(bytes.View());
    if (found == hashCode) return true;

    const std::string message =
        fmt::format("[download ab hash error] url:{} fileHash:{} hash:{}", path, found, hashCode);
    if (logsWrongHash) Logger::Error(message);
    error = errorPrefix + message;
    return false;
}

bool AssetWriter::TryWrite() try {
    MakeRoom(root, relativePath);
    WriteFile(path, bytes.View(),
              mode == Mode::Synchronous ? Durability::SurvivesPowerLoss : Durability::SurvivesKill);
    error.reset();
    return true;
} catch (const std::exception& failure) {
    error = errorPrefix + std::string(failure.what());
    Logger::Info(*error);
    return false;
}

}  // namespace veltrane

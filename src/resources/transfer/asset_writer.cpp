#include "resources/transfer/asset_writer.h"

#include <fmt/format.h>

#include <chrono>

#include "base/confined_folder.h"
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
    // Links below the data folder are taken away, never followed.
    const ConfinedFolder folder(root, true);
    folder.MakeRoomFor(relativePath);
    folder.Write(relativePath, bytes.View(),
                 mode == Mode::Synchronous ? Durability::SurvivesPowerLoss : Durability::SurvivesKill);
    error.reset();
    return true;
} catch (const std::exception& failure) {
    error = errorPrefix + std::string(failure.what());
    Logger::Info(*error);
    return false;
}

}  // namespace veltrane

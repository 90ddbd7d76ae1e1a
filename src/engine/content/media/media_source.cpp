/*
 * Supplies media bytes from memory or from a file descriptor behind one interface. The memory
 * source keeps its own position, while the file source leaves that to the kernel and waits in
 * short steps so that a stop request can end a read.
 */
#include "engine/content/media/media_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "base/error.h"

namespace veltrane::inline Engine {

int64_t MemoryMediaSource::Read(std::span<uint8_t> buffer) {
    const size_t count = bytes.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), position);
    position += count;
    return static_cast<int64_t>(count);
}

bool MemoryMediaSource::Seek(int64_t offset) {
    // An offset equal to the size is allowed and makes the next Read return 0. Keeping position
    // within the size matters, since string_view::copy throws beyond it.
    if (offset < 0 || offset > GetSize()) return false;
    position = offset;
    return true;
}

FileMediaSource::FileMediaSource(const std::filesystem::path& path, std::stop_token stop)
    : descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), stop(std::move(stop)) {
    if (descriptor < 0)
        throw Error("cannot open " + path.string() + ": " + std::generic_category().message(errno));
}

FileMediaSource::~FileMediaSource() { close(descriptor); }

int64_t FileMediaSource::Read(std::span<uint8_t> buffer) {
    constexpr int stopCheckMilliseconds = 20;
    pollfd waiting{descriptor, POLLIN};
    while (!stop.stop_requested()) {
        // A timeout gives 0 and goes round again, so a stop is noticed within about 20 ms.
        if (poll(&waiting, 1, stopCheckMilliseconds) > 0)
            return read(descriptor, buffer.data(), buffer.size());
    }
    return -1;
}

bool FileMediaSource::Seek(int64_t offset) { return lseek(descriptor, offset, SEEK_SET) >= 0; }

int64_t FileMediaSource::GetSize() const {
    struct stat status;
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : -1;
}

}  // namespace veltrane::inline Engine

/*
 * Takes an exclusive flock on a file in the folder, waiting for as long as another holder has it,
 * and gives it up by closing the descriptor.
 */
#include "pack/folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/error.h"

namespace veltrane::pack {

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path file = folder / name;
    const auto fail = [&](int cause) {
        throw Error(fmt::format("cannot lock {}: {}", file.string(), std::generic_category().message(cause)));
    };
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    if (problem) fail(problem.value());
    descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) fail(errno);
    while (flock(descriptor, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // Kept first, since close may change errno. The descriptor is closed by hand because no
        // destructor runs when the constructor throws.
        const int cause = errno;
        close(descriptor);
        fail(cause);
    }
}

FolderLock::~FolderLock() { close(descriptor); }

}  // namespace veltrane::pack

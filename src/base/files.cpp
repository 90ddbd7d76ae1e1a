/*
 * Reads and writes whole files through raw descriptors and turns failures into an Error with the
 * path and the errno text. WriteFile fills a temporary file beside the target and renames it over
 * the target as its last step, while ReadFile leaves the reading loop to ReadAll. WriteAll and
 * ReadAll only return failure and leave the cause in errno, so it must be used before another call
 * changes it.
 */
#include "base/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "base/descriptor_io.h"
#include "base/error.h"
#include "base/text.h"

namespace veltrane {
namespace {

// The default cause is evaluated at each call, so a caller that cleans up first has to pass a
// saved value.
[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int cause = errno) {
    throw Error(
        fmt::format("cannot {} {}: {}", action, path.string(), std::generic_category().message(cause)));
}

class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags)
        : descriptor(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }

    // Some file systems report a failed write only here.
    bool Close() { return close(std::exchange(descriptor, -1)) == 0; }

    int descriptor;
};

}  // namespace

Descriptor::~Descriptor() {
    if (descriptor >= 0) close(descriptor);
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        // A write may take only part: after 3 of 10 bytes, the next round sends the other 7.
        if (written > 0) content.remove_prefix(written);
    }
    return true;
}

std::optional<std::string> ReadAll(int descriptor, int64_t limit) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return std::nullopt;
    const size_t most = limit < 0 ? SIZE_MAX : static_cast<size_t>(limit) + 1;

    // One byte more than expected, so that the end shows without growing; files in /proc report no size.
    std::string content(std::min<size_t>(status.st_size + 1, most), '\0');
    size_t length = 0;
    while (length < most) {
        const ssize_t count = read(descriptor, content.data() + length, content.size() - length);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) length += count;
        // A file that reports size 0 starts with a buffer of one byte, which grows to 1 * 2 + 4096
        // = 4098 once full. Without room, read would be asked for 0 bytes, and its 0 would pass
        // for the end of the file.
        if (length == content.size() && length < most) content.resize(std::min(length * 2 + 4096, most));
    }
    content.resize(length);
    return content;
}

std::string ReadFile(const std::filesystem::path& path) {
    const OpenFile file(path, O_RDONLY);
    std::optional<std::string> content;
    if (file.descriptor < 0 || !(content = ReadAll(file.descriptor))) Fail("read", path);
    return std::move(*content);
}

void WriteFile(const std::filesystem::path& path, std::string_view content, Durability durability) {
    if (path.has_parent_path()) {
        std::error_code problem;
        create_directories(path.parent_path(), problem);
        if (problem) Fail("write", path, problem.value());
    }

    // A fixed name, so that what a killed process left behind is reused instead of piling up.
    const std::string temporary = path.string() + temporarySuffix;
    OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    // The chain stops at the first failure, so the old file is replaced only after the content is
    // written, synced if asked for, and closed without error.
    const bool written = file.descriptor >= 0 && WriteAll(file.descriptor, content) &&
                         (durability == Durability::SurvivesKill || fsync(file.descriptor) == 0) &&
                         file.Close() && rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        // Saved first, because unlink may set errno itself.
        const int cause = errno;
        unlink(temporary.c_str());
        Fail("write", path, cause);
    }
}

bool StaysInsideFolder(std::string_view relativePath) {
    if (relativePath.find('\0') != relativePath.npos) return false;
    if (relativePath.find("..") == relativePath.npos) return true;
    // Only whole elements count, with either slash: "a..b" passes, "a\..\b" does not.
    return std::ranges::count(Split(ReplaceAll(relativePath, "\\", "/"), '/'), "..") == 0;
}

}  // namespace veltrane

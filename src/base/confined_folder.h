#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/descriptor_io.h"
#include "base/files.h"

namespace veltrane {

// A folder whose files are reached without following a link anywhere below it, so that a link that someone
// else planted there cannot lead a read, a write or a removal out of it. The folder itself may be a link.
// Paths are relative to the folder, with "/" between names; one with a ".." or an absolute one is refused.
// Failures throw an Error that names the file and the cause. Usable from any thread.
class ConfinedFolder {
public:
    enum class Kind { None, File, Folder, Link, Other };

    // How large a file that the client keeps may be: a file outside these bounds was not written by it.
    struct Size {
        static constexpr Size AtMost(int64_t most) { return {0, most}; }
        static constexpr Size Exactly(int64_t size) { return {size, size}; }
        constexpr bool Fits(int64_t size) const { return size >= least && size <= most; }

        int64_t least = 0, most = 0;
    };

    // For tests: reach every file one name at a time, as on kernels that cannot confine a path by themselves.
    static void WalkEachName(bool walk);

    // Throws when `root` is no folder that can be opened. With `create`, it is made when missing.
    explicit ConfinedFolder(std::filesystem::path root, bool create = false);

    const std::filesystem::path& GetPath() const { return root; }

    // What stands at the path itself; None as well when a link lies on the way to it.
    Kind GetKind(std::string_view relative) const;
    // As open(2) does, or an invalid descriptor and errno, which is ELOOP for a link at or on the way to it.
    Descriptor Open(std::string_view relative, int flags, mode_t mode = 0644) const;

    // A regular file whose size fits, opened with O_NONBLOCK, so that a FIFO or a device that stands there
    // cannot hold the caller up. What it opens tells what is there: anything else at the path (a link, a
    // folder, a FIFO, a socket, a device, a file of another size) is closed unread, if it opened at all, and
    // taken away, and the Error says what it was. An invalid descriptor, with errno ENOENT, when nothing is
    // there.
    Descriptor OpenFile(std::string_view relative, int flags, Size size) const;
    // The whole of the file that OpenFile opens, or none when nothing is there.
    std::optional<std::string> Read(std::string_view relative, Size size) const;
    // As WriteFile, under the name `relative` + ".~writing". The folders on the way are made, and a link that
    // stands where a folder or the temporary file must be is removed.
    void Write(std::string_view relative, std::string_view content,
               Durability durability = Durability::SurvivesKill) const;
    // Takes away whatever stands at the path: a file, a link (never what it points at), or a folder with all
    // it holds. False when there was nothing.
    bool Remove(std::string_view relative) const;
    void Rename(std::string_view from, std::string_view to) const;
    struct Stranger {
        std::string what;  // "a link", "a FIFO", "a file of 12 bytes"...
        std::string at;    // the path, or the folder of it where that stood, without empty names or "."
    };
    // Takes away whatever stands where a folder on the way to the path must be and is none (a link, a file, a
    // FIFO...), and whatever stands at the path that is no regular file of a size that fits. What it took
    // away, or none.
    std::optional<Stranger> RemoveStrangers(std::string_view relative, Size size) const;
    // Empties the folder.
    void Clear() const;

    // Clears the way for a file at `relative`, which an earlier release may have had as a folder, or below a
    // file: what stands where a folder of the path must be goes, and so does a folder where the file or its
    // temporary must be, with all it holds.
    void MakeRoomFor(std::string_view relative) const;

private:
    struct Place;

    // The folder that holds the last name of the path. With `create`, the folders on the way are made, and
    // links where they must be are replaced by them.
    Place Reach(std::string_view relative, bool create) const;
    // Throws for a path that could lead out of the folder, or that names none below it.
    std::vector<std::string> NamesBelow(std::string_view relative) const;
    [[noreturn]] void Fail(std::string_view action, std::string_view relative, int cause) const;
    [[noreturn]] void FailTakenAway(std::string_view relative, const Stranger& stranger, Size size) const;

    std::filesystem::path root;
    Descriptor folder;
};

}  // namespace veltrane

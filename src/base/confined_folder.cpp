/*
 * Reads, writes, renames and removes files below one root folder without following links below it.
 * Most operations split a path into names, let Reach open the folder that holds the last one, and
 * then act on that single name relative to the open descriptor. Folders are opened in one step
 * with openat2 where the kernel allows it, otherwise name by name. A process-wide flag records
 * which way is in use, and callers read it after a failed attempt to learn whether to walk. Things
 * of the wrong type or size where a file is expected are removed and reported as an Error.
 */
#include "base/confined_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <vector>

#include "base/descriptor_io.h"
#include "base/error.h"
#include "base/text.h"

namespace veltrane {
namespace {

// Kernels before 5.6, and sandboxes that filter the call, lack it; the walk below does the same, only slower.
std::atomic<bool> hasOpenat2 = true;

// An invalid result has two meanings, told apart by hasOpenat2 afterwards: while it is still true,
// errno holds the real cause; once it is false, the caller must walk the path itself.
Descriptor OpenBeneath(int folder, const std::string& relative, int flags, mode_t mode) {
    if (hasOpenat2) {
        open_how how{};
        how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
        how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
        // The kernel applies these to the whole path, not just its last name: a path that leaves
        // the folder fails with EXDEV, a link anywhere in it with ELOOP.
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long opened = syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how);
        if (opened >= 0 || (errno != ENOSYS && errno != EPERM)) return Descriptor(static_cast<int>(opened));
        // Stays off for the whole process, so later calls go straight to the walk.
        hasOpenat2 = false;
    }
    return Descriptor(-1);
}

ConfinedFolder::Kind KindOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return ConfinedFolder::Kind::File;
    if (S_ISDIR(status.st_mode)) return ConfinedFolder::Kind::Folder;
    if (S_ISLNK(status.st_mode)) return ConfinedFolder::Kind::Link;
    return ConfinedFolder::Kind::Other;
}

ConfinedFolder::Kind KindOf(int folder, const std::string& name) {
    struct stat status;
    // Looks at a link itself, not its target. Any failure counts as None, not only a missing name.
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return ConfinedFolder::Kind::None;
    return KindOf(status);
}

// What stands where a file of that size must be, when it is anything else.
std::optional<std::string> DescribeStranger(const struct stat& status, ConfinedFolder::Size size) {
    if (S_ISREG(status.st_mode)) {
        // No description means that the right thing is there.
        if (size.Fits(status.st_size)) return std::nullopt;
        return fmt::format("a file of {} bytes", status.st_size);
    }
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISLNK(status.st_mode)) return "a link";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    return "a device";
}

std::string Describe(ConfinedFolder::Size size) {
    // Equal bounds of 16 give "of 16 bytes"; bounds of 0 and 100 give "of at most 100 bytes".
    if (size.least == size.most) return fmt::format("of {} bytes", size.most);
    return fmt::format("of at most {} bytes", size.most);
}

Descriptor OpenFolderAt(int folder, const std::string& name) {
    // For a link, O_NOFOLLOW together with O_DIRECTORY fails with ENOTDIR, the same as for a file,
    // which is why Reach looks again to tell them apart.
    return Descriptor(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Declared ahead because ClearAt and RemoveAt call each other, one level deeper each time.
bool RemoveAt(int folder, const std::string& name);

// Nothing here follows a link: a link inside goes as a name, and its target stays.
bool ClearAt(int folder) {
    DIR* const listing = fdopendir(dup(folder));
    if (!listing) return false;
    // The names are gathered before anything is removed, since readdir need not give a consistent
    // listing of a folder that changes meanwhile.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(listing);
    for (const std::string& name : names) {
        if (!RemoveAt(folder, name)) return false;
    }
    return true;
}

bool RemoveAt(int folder, const std::string& name) {
    if (KindOf(folder, name) != ConfinedFolder::Kind::Folder) return unlinkat(folder, name.c_str(), 0) == 0;
    const Descriptor inside = OpenFolderAt(folder, name);
    // AT_REMOVEDIR takes only an empty folder, so the content goes first. If something inside
    // cannot be removed, the folder stays with what is left.
    return inside && ClearAt(inside.Get()) && unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0;
}

// Brings different spellings of a path to one form: "a//./b/" becomes a and b. It keeps "..",
// which NamesBelow refuses.
std::vector<std::string> NamesOf(std::string_view relative) {
    std::vector<std::string> names = Split(relative, '/');
    std::erase_if(names, [](const std::string& name) { return name.empty() || name == "."; });
    return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

}  // namespace

// Applies to every ConfinedFolder in the process. Passing false makes the next open try openat2
// again.
void ConfinedFolder::WalkEachName(bool walk) { hasOpenat2 = !walk; }

// A held folder and one name in it. Calls that act on this pair stay in that folder even if a part
// of the path is renamed or replaced meanwhile.
struct ConfinedFolder::Place {
    Descriptor folder;  // invalid when the root itself holds the name
    std::string name;

    // The number is only borrowed: it is valid while this place and its owner exist.
    int Get(const ConfinedFolder& owner) const { return folder ? folder.Get() : owner.folder.Get(); }
};

ConfinedFolder::ConfinedFolder(std::filesystem::path path, bool create) : root(std::move(path)) {
    if (create) {
        std::error_code problem;
        std::filesystem::create_directories(root, problem);
        if (problem) Fail("write in", "", problem.value());
    }
    // Without O_NOFOLLOW, so the root itself may be a link; the ban applies to the names below it.
    folder = Descriptor(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) Fail("open", "", errno);
}

std::vector<std::string> ConfinedFolder::NamesBelow(std::string_view relative) const {
    std::vector<std::string> names = NamesOf(relative);
    // Any ".." is refused, even in "a/../b", which would stay inside. A zero byte would cut the
    // path short when it is passed on as a C string.
    if (names.empty() || relative.starts_with('/') || relative.find('\0') != relative.npos ||
        std::ranges::count(names, "..") > 0) {
        Fail("reach", relative, EINVAL);
    }
    return names;
}

ConfinedFolder::Place ConfinedFolder::Reach(std::string_view relative, bool create) const {
    std::vector<std::string> names = NamesBelow(relative);
    // For "a/b/c" the name is c and the folder to open is a/b. A single name needs no folder, and
    // Place::Get then falls back to the root.
    Place place{Descriptor(), std::move(names.back())};
    names.pop_back();
    if (names.empty()) return place;

    if (!create) {
        place.folder = OpenBeneath(folder.Get(), JoinNames(names), O_PATH | O_DIRECTORY, 0);
        // As long as openat2 works, its answer is final. Only when this very call found it lacking
        // does control go on to the walk below.
        if (place.folder || hasOpenat2) {
            if (!place.folder) Fail("reach", relative, errno);
            return place;
        }
    }
    // Each folder is opened relative to the one before, so no step resolves more than one name.
    // With create set the path is always walked, because missing folders are made on the way.
    for (const std::string& name : names) {
        const int at = place.Get(*this);
        Descriptor next = OpenFolderAt(at, name);
        if (!next && create) {
            // A link where a folder must be is in the way; what it points at is none of our business.
            if (KindOf(at, name) == Kind::Link && unlinkat(at, name.c_str(), 0) != 0)
                Fail("reach", relative, errno);
            // EEXIST is no failure yet: another process may have made the folder just now. The
            // open that follows decides.
            if (mkdirat(at, name.c_str(), 0755) != 0 && errno != EEXIST) Fail("reach", relative, errno);
            next = OpenFolderAt(at, name);
        }
        if (!next)
            Fail("reach", relative, errno == ENOTDIR && KindOf(at, name) == Kind::Link ? ELOOP : errno);
        // This closes the previous folder, so it must come after the last use of its descriptor.
        place.folder = std::move(next);
    }
    return place;
}

// A bad path, a missing folder or a link on the way gives None as well, while a link in the last
// place gives Link.
ConfinedFolder::Kind ConfinedFolder::GetKind(std::string_view relative) const try {
    const Place place = Reach(relative, false);
    return KindOf(place.Get(*this), place.name);
} catch (const Error&) {
    return Kind::None;
}

Descriptor ConfinedFolder::Open(std::string_view relative, int flags, mode_t mode) const {
    if (Descriptor opened = OpenBeneath(folder.Get(), std::string(relative), flags, mode);
        opened || hasOpenat2) {
        // Callers thus see one error code for a path that leaves the folder and for one that meets
        // a link.
        if (!opened && errno == EXDEV) errno = ELOOP;
        return opened;
    }
    try {
        const Place place = Reach(relative, false);
        return Descriptor(openat(place.Get(*this), place.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    } catch (const Error&) {
        errno = ELOOP;
        return Descriptor();
    }
}

Descriptor ConfinedFolder::OpenFile(std::string_view relative, int flags, Size size) const {
    // Called only for its check, so that a malformed path throws before anything is opened.
    NamesBelow(relative);
    // Neither a FIFO nor a device is waited on, nor made the process's terminal.
    Descriptor file = Open(relative, flags | O_NONBLOCK | O_NOCTTY);
    struct stat status;
    if (!file) {
        // Kept because the calls that follow may change errno.
        const int cause = errno;
        // A missing file is no error here: the caller gets an invalid descriptor, which Read turns
        // into nullopt.
        if (cause == ENOENT) return file;
        // ELOOP for a link, ENXIO for a socket, or a FIFO with nobody at its other end.
        if (const auto stranger = RemoveStrangers(relative, size)) FailTakenAway(relative, *stranger, size);
        Fail("open", relative, cause);
    }
    // Asks the open file, not the path, so the type and size belong to what will be read even if
    // the name is replaced meanwhile.
    if (fstat(file.Get(), &status) != 0) Fail("open", relative, errno);
    if (auto what = DescribeStranger(status, size)) {
        file = Descriptor();
        RemoveStrangers(relative, size);
        FailTakenAway(relative, {std::move(*what), JoinNames(NamesOf(relative))}, size);
    }
    return file;
}

std::optional<std::string> ConfinedFolder::Read(std::string_view relative, Size size) const {
    const Descriptor file = OpenFile(relative, O_RDONLY, size);
    if (!file) return std::nullopt;
    std::optional<std::string> content = ReadAll(file.Get(), size.most);
    if (!content) Fail("read", relative, errno);
    // It grew while it was read.
    if (!size.Fits(std::ssize(*content))) {
        RemoveStrangers(relative, size);
        FailTakenAway(relative,
                      {fmt::format("a file of more than {} bytes", size.most), JoinNames(NamesOf(relative))},
                      size);
    }
    return content;
}

// Writes to a temporary name and renames it at the end, so that a reader finds either the old
// content or the complete new one. The folders on the way are made when they are missing.
void ConfinedFolder::Write(std::string_view relative, std::string_view content, Durability durability) const {
    const Place place = Reach(relative, true);
    const int at = place.Get(*this);
    // It must stand in the same folder as the target, because a rename cannot cross file systems.
    const std::string temporary = place.name + temporarySuffix;
    // What a killed process left is taken away, and so is a link that stands there.
    if (unlinkat(at, temporary.c_str(), 0) != 0 && errno != ENOENT) Fail("write", relative, errno);

    const int file =
        openat(at, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // The steps stop at the first failure. With SurvivesKill the fsync is skipped; otherwise the
    // content must reach the disk before the rename makes it visible.
    bool written =
        file >= 0 && WriteAll(file, content) && (durability == Durability::SurvivesKill || fsync(file) == 0);
    // Saved before close and unlinkat can change errno.
    int cause = errno;
    // Some file systems report a failed write only when the file is closed.
    if (file >= 0 && close(file) != 0 && written) written = false, cause = errno;
    if (written && renameat(at, temporary.c_str(), at, place.name.c_str()) != 0)
        written = false, cause = errno;
    if (!written) {
        // Only a file that this call created is taken away again.
        if (file >= 0) unlinkat(at, temporary.c_str(), 0);
        Fail("write", relative, cause);
    }
}

bool ConfinedFolder::Remove(std::string_view relative) const {
    const Place place = Reach(relative, false);
    const int at = place.Get(*this);
    // Nothing under the name gives false, but a folder on the way that cannot be reached throws. A
    // folder is removed with all it holds.
    if (KindOf(at, place.name) == Kind::None) return false;
    if (!RemoveAt(at, place.name)) Fail("remove", relative, errno);
    return true;
}

void ConfinedFolder::Rename(std::string_view from, std::string_view to) const {
    // The source is reached first, so if its folder is missing, this throws before any folder is
    // made for the target.
    const Place source = Reach(from, false), target = Reach(to, true);
    if (renameat(source.Get(*this), source.name.c_str(), target.Get(*this), target.name.c_str()) != 0)
        Fail("rename", from, errno);
}

std::optional<ConfinedFolder::Stranger> ConfinedFolder::RemoveStrangers(std::string_view relative,
                                                                        Size size) const {
    const std::vector<std::string> names = NamesOf(relative);
    // Goes from the outermost name inwards and removes at most one thing. For "a/b/c" with a file
    // at a/b, it passes a, removes a/b and returns "a/b" as the place.
    for (size_t count = 1; count <= names.size(); ++count) {
        std::string path = JoinNames({names.begin(), names.begin() + count});
        struct stat status;
        Place place = Reach(path, false);
        if (fstatat(place.Get(*this), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        const bool isFolderOnTheWay = count < names.size();
        if (isFolderOnTheWay && S_ISDIR(status.st_mode)) continue;
        // Where a folder must be, a file of any size is in the way.
        std::optional<std::string> what = DescribeStranger(status, isFolderOnTheWay ? Size{-1, -1} : size);
        // The last name holds a fitting file, so nothing is in the way.
        if (!what) return std::nullopt;
        if (!RemoveAt(place.Get(*this), place.name)) Fail("remove", path, errno);
        return ConfinedFolder::Stranger{std::move(*what), std::move(path)};
    }
    return std::nullopt;
}

void ConfinedFolder::Clear() const {
    if (!ClearAt(folder.Get())) Fail("empty", "", errno);
}

void ConfinedFolder::MakeRoomFor(std::string_view relative) const {
    const std::vector<std::string> names = NamesOf(relative);
    // A path that ends in a slash or in "." names a folder, and no file can be written there.
    if (const std::vector<std::string> given = Split(relative, '/');
        given.back().empty() || given.back() == ".")
        Fail("write", relative, EISDIR);

    // A catalogue may also have put a folder under the name that the write goes through.
    if (const std::string temporary = JoinNames(names) + temporarySuffix; GetKind(temporary) == Kind::Folder)
        Remove(temporary);

    // Prepares a path for Write. With a file at a/b, "a/b/c" loses that file, and Write then makes
    // the folder.
    for (size_t count = 1; count <= names.size(); ++count) {
        const std::string path = JoinNames({names.begin(), names.begin() + count});
        const Kind kind = GetKind(path);
        if (kind == Kind::None) return;
        const bool isLast = count == names.size();
        // What fits is left: folders on the way, and in the last place anything but a folder,
        // since Write's rename replaces that by itself.
        if (isLast ? kind != Kind::Folder : kind == Kind::Folder) continue;
        Remove(path);
        // Once something is removed, nothing can stand below it, so the rest needs no look.
        return;
    }
}

void ConfinedFolder::FailTakenAway(std::string_view relative, const Stranger& stranger, Size size) const {
    // Both sides are in the form that JoinNames gives, so a difference means that the stranger
    // stood higher up, where a folder belongs.
    if (stranger.at != JoinNames(NamesOf(relative)))
        throw Error(fmt::format("{} stood at {}/{}, in place of a folder of {}, and is taken away",
                                stranger.what, root.string(), stranger.at, relative));
    throw Error(fmt::format("{} stood at {}/{}, where a file {} is kept, and is taken away", stranger.what,
                            root.string(), relative, Describe(size)));
}

// Never returns. The cause is an errno value, and an empty relative path stands for the root:
// ENOENT for "a" below /data gives "cannot open /data/a: No such file or directory".
void ConfinedFolder::Fail(std::string_view action, std::string_view relative, int cause) const {
    const std::string path = relative.empty() ? root.string() : fmt::format("{}/{}", root.string(), relative);
    throw Error(fmt::format("cannot {} {}: {}", action, path, std::generic_category().message(cause)));
}

}  // namespace veltrane

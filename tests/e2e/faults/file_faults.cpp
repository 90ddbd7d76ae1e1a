// Preloaded into the client, this watches its operations on the files below $FAULT_FOLDER. It writes each
// to standard error as "file: write raw/a.txt", and on request disturbs them:
//
//   FAULT_ONCE="write raw/a.txt"      that operation fails the first time
//   FAULT_FOR_GOOD="write raw/a.txt"  it fails every time
//   FAULT_KILL_AT=7                   the process is killed just before its seventh operation
//
// The kernel's openat2 is refused, so that the client opens each name of a path with the calls watched here.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Fails(const char* verb, std::string_view path) {
    const std::string_view folder = Setting("FAULT_FOLDER");
    if (folder.empty() || !path.starts_with(folder) || path.size() == folder.size()) return false;
    const std::string operation = verb + (" " + std::string(path.substr(folder.size() + 1)));

    static std::atomic<int> count = 0;
    static std::atomic<bool> hasFailed = false;
    if (std::to_string(++count) == Setting("FAULT_KILL_AT")) kill(getpid(), SIGKILL);
    const bool fails = operation == Setting("FAULT_FOR_GOOD") ||
                       (operation == Setting("FAULT_ONCE") && !hasFailed.exchange(true));
    std::fprintf(stderr, "file: %s\n", operation.c_str());
    if (fails) errno = EIO;
    return fails;
}

std::string PathOf(int descriptor) {
    char link[32], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path);
    return length > 0 ? std::string(path, length) : std::string();
}

bool Fails(const char* verb, int descriptor) {
    const std::string path = PathOf(descriptor);
    return !path.empty() && Fails(verb, path);
}

// A name in a folder that is open.
bool Fails(const char* verb, int folder, const char* name) {
    if (name[0] == '/' || folder == AT_FDCWD) return Fails(verb, name);
    const std::string path = PathOf(folder);
    return !path.empty() && Fails(verb, path + "/" + name);
}

const char* VerbOfOpen(int flags) { return (flags & O_ACCMODE) == O_RDONLY ? "open" : "create"; }

}  // namespace

#define REAL(name) reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name))

extern "C" {

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = flags & O_CREAT ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return Fails(VerbOfOpen(flags), path) ? -1 : REAL(open)(path, flags, mode);
}
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

// The folders on the way are not counted.
int openat(int folder, const char* name, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = flags & O_CREAT ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    const bool isFile = (flags & (O_DIRECTORY | O_PATH)) == 0;
    return isFile && Fails(VerbOfOpen(flags), folder, name) ? -1 : REAL(openat)(folder, name, flags, mode);
}
int openat64(int folder, const char* name, int flags, ...) __attribute__((alias("openat")));

long syscall(long number, ...) {
    va_list rest;
    va_start(rest, number);
    long arguments[6];
    for (long& argument : arguments) argument = va_arg(rest, long);
    va_end(rest);
    if (number == SYS_openat2) {
        errno = ENOSYS;
        return -1;
    }
    return REAL(syscall)(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                         arguments[5]);
}

FILE* fopen(const char* path, const char* mode) {
    return Fails("open", path) ? nullptr : REAL(fopen)(path, mode);
}
FILE* fopen64(const char* path, const char* mode) __attribute__((alias("fopen")));

ssize_t read(int file, void* bytes, size_t count) {
    return Fails("read", file) ? -1 : REAL(read)(file, bytes, count);
}

// As on a disk that fills up, a part is written first.
ssize_t write(int file, const void* bytes, size_t count) {
    if (!Fails("write", file)) return REAL(write)(file, bytes, count);
    REAL(write)(file, bytes, count / 2);
    errno = EIO;
    return -1;
}

ssize_t pwrite(int file, const void* bytes, size_t count, off_t offset) {
    return Fails("write", file) ? -1 : REAL(pwrite)(file, bytes, count, offset);
}

int fsync(int file) { return Fails("fsync", file) ? -1 : REAL(fsync)(file); }

// The descriptor is gone even when closing fails.
int close(int file) {
    const bool fails = (fcntl(file, F_GETFL) & O_ACCMODE) == O_WRONLY && Fails("close", file);
    const int result = REAL(close)(file);
    if (fails) errno = EIO;
    return fails ? -1 : result;
}

int mkdir(const char* path, mode_t mode) { return Fails("mkdir", path) ? -1 : REAL(mkdir)(path, mode); }
int rename(const char* from, const char* to) { return Fails("rename", to) ? -1 : REAL(rename)(from, to); }
int remove(const char* path) { return Fails("remove", path) ? -1 : REAL(remove)(path); }
int mkdirat(int folder, const char* name, mode_t mode) {
    return Fails("mkdir", folder, name) ? -1 : REAL(mkdirat)(folder, name, mode);
}
int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return Fails("rename", toFolder, to) ? -1 : REAL(renameat)(fromFolder, from, toFolder, to);
}
int unlinkat(int folder, const char* name, int flags) {
    return Fails("remove", folder, name) ? -1 : REAL(unlinkat)(folder, name, flags);
}

}  // extern "C"

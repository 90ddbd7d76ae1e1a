#pragma once

#include <filesystem>
#include <string_view>

namespace veltrane::pack {

// Keeps other packs out of a folder for as long as it lives: one that wants the same folder waits. It is an
// exclusive lock on a hidden file in the folder, which stays there empty; clients never ask for it, and a
// pack that is killed leaves no lock behind.
class FolderLock {
public:
    // Creates the folder. `name` is the lock file's: a pack may take one folder for two purposes.
    FolderLock(const std::filesystem::path& folder, std::string_view name);
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor;
};

}  // namespace veltrane::pack

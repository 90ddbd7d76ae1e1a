#pragma once

#include <filesystem>

namespace veltrane::test {

// A new empty folder, removed with all it holds when this goes. During a case the removal waits for the end
// of the case, after its shutdown, which may still write into the folder: the preferences are saved then, and
// a download that was on its way when the case ended is written.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }

private:
    std::filesystem::path path;
};

// Called by the harness, as a case starts and once it has shut down.
void HoldFolderRemovals();
void RemoveHeldFolders();

}  // namespace veltrane::test

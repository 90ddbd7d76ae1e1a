/*
 * Makes uniquely named folders and deletes them at once or in a batch: while removals are held, a
 * destructor only queues its path, and ending the hold deletes the queue.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/error.h"
#include "base/never_destroyed.h"

namespace veltrane::test {
namespace {

// A test may leave folders from threads of its own, side by side.
struct HeldRemovals {
    std::mutex lock;
    bool holding = false;
    std::vector<std::filesystem::path> folders;
};

void Remove(const std::filesystem::path& folder) {
    // Errors are dropped, so a folder that is already gone does not make a destructor throw.
    std::error_code ignored;
    remove_all(folder, ignored);
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "veltrane-XXXXXX";
    // `mkdtemp` replaces the six X in place, so `name` then holds the real path.
    if (!mkdtemp(name.data())) throw Error("cannot make " + name);
    path = name;
}

TemporaryFolder::~TemporaryFolder() {
    HeldRemovals& held = NeverDestroyed<HeldRemovals>();
    const std::lock_guard guard(held.lock);
    if (held.holding) {
        held.folders.push_back(path);
    } else {
        Remove(path);
    }
}

void HoldFolderRemovals() {
    HeldRemovals& held = NeverDestroyed<HeldRemovals>();
    const std::lock_guard guard(held.lock);
    held.holding = true;
}

void RemoveHeldFolders() {
    HeldRemovals& held = NeverDestroyed<HeldRemovals>();
    const std::lock_guard guard(held.lock);
    // One lock covers the flag and the list, so no folder is queued in between.
    held.holding = false;
    for (const std::filesystem::path& folder : held.folders) Remove(folder);
    held.folders.clear();
}

}  // namespace veltrane::test

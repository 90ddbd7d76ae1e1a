#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/bundle/asset_draft.h"
#include "engine/content/bundle/bundle_archive.h"

namespace veltrane::inline Engine {

// The part of a bundle's load that needs no objects: unpacking, parsing and decoding its entries.
class DecodeJob {
public:
    // Hands the job to the decoding threads: higher priorities first, equal ones in the order queued.
    static void Queue(std::shared_ptr<DecodeJob> job, int32_t priority);

    explicit DecodeJob(std::unique_ptr<BundleArchive> archive) : archive(std::move(archive)) {}

    // Closes the archive before it reports being done.
    void Run();
    // Ends the job before its next entry.
    void Abandon() { abandoned = true; }

    float GetProgress() const { return progress; }
    bool IsDone() const { return done; }
    // Once it is done: one draft per entry. Throws what made it fail.
    std::vector<std::unique_ptr<AssetDraft>> TakeDrafts();

private:
    std::unique_ptr<BundleArchive> archive;
    std::vector<std::unique_ptr<AssetDraft>> drafts;
    std::optional<std::string> error;
    std::atomic<float> progress = 0;
    std::atomic<bool> abandoned = false;
    std::atomic<bool> done = false;
};

}  // namespace veltrane::inline Engine

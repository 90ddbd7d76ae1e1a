#include "engine/content/bundle/decode_job.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "base/never_destroyed.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/scene/frame_loop.h"

namespace veltrane::inline Engine {
namespace {

class DecodeThreads {
public:
    DecodeThreads() {
        FrameLoop::Add(Stage::Shutdown, [this] { threads.clear(); });
    }

    void Add(std::shared_ptr<DecodeJob> job, int32_t priority) {
        while (threads.size() < threadCount)
            threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        const std::lock_guard lock(mutex);
        waiting.emplace(priority, std::move(job));
        arrival.notify_one();
    }

private:
    // Two, so that one large picture does not hold up every small bundle.
    static constexpr size_t threadCount = 2;

    void Work(std::stop_token stop) {
        while (const auto job = Take(stop)) job->Run();
    }

    std::shared_ptr<DecodeJob> Take(std::stop_token stop) {
        std::unique_lock lock(mutex);
        arrival.wait(lock, stop, [this] { return !waiting.empty(); });
        return stop.stop_requested() ? nullptr : std::move(waiting.extract(waiting.begin()).mapped());
    }

    std::mutex mutex;
    std::condition_variable_any arrival;
    std::multimap<int32_t, std::shared_ptr<DecodeJob>, std::greater<>> waiting;
    std::vector<std::jthread> threads;
};

}  // namespace

void DecodeJob::Queue(std::shared_ptr<DecodeJob> job, int32_t priority) {
    NeverDestroyed<DecodeThreads>().Add(std::move(job), priority);
}

void DecodeJob::Run() {
    try {
        const auto& entries = archive->GetEntries();
        for (const BundleArchive::Entry& entry : entries) {
            if (abandoned) break;
            drafts.push_back(DecodeAsset(std::string(ContentPathOf(entry.name)), archive->Read(entry)));
            progress = static_cast<float>(drafts.size()) / static_cast<float>(entries.size());
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    archive = nullptr;
    done = true;
}

std::vector<std::unique_ptr<AssetDraft>> DecodeJob::TakeDrafts() {
    if (error) throw Error(*error);
    return std::move(drafts);
}

}  // namespace veltrane::inline Engine

#include "engine/scene/main_thread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "base/never_destroyed.h"
#include "engine/scene/logger.h"

namespace veltrane::inline Engine {
namespace {

const std::thread::id mainThread = std::this_thread::get_id();

struct Inbox {
    std::mutex lock;
    std::vector<std::function<void()>> work;
    // Lets a frame with nothing posted pass without the lock, which the posting threads would otherwise
    // keep running into when frames are short.
    std::atomic<bool> hasWork = false;
};

std::vector<std::function<void()>> TakePosted() {
    auto& inbox = NeverDestroyed<Inbox>();
    if (!inbox.hasWork.load(std::memory_order_acquire)) return {};
    const std::lock_guard guard(inbox.lock);
    inbox.hasWork.store(false, std::memory_order_relaxed);
    return std::exchange(inbox.work, {});
}

}  // namespace

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThread; }

void MainThread::Post(std::function<void()> work) {
    auto& inbox = NeverDestroyed<Inbox>();
    const std::lock_guard guard(inbox.lock);
    inbox.work.push_back(std::move(work));
    inbox.hasWork.store(true, std::memory_order_release);
}

void MainThread::RunPosted() {
    for (const auto& work : TakePosted()) Guarded(work);
}

void MainThread::DropPosted() { TakePosted(); }

}  // namespace veltrane::inline Engine

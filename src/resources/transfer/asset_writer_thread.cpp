#include "resources/transfer/asset_writer_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "resources/transfer/asset_writer.h"

namespace veltrane {
namespace {

struct WriterQueue {
    enum class Phase { Stopped, Running, Stopping };

    // The loader stops the thread when the application quits, but may be gone by then.
    WriterQueue() { FrameLoop::Add(Stage::Shutdown, &AssetWriterThread::StopWriting); }

    void Enter(Phase next) {
        const std::lock_guard lock(locker);
        phase = next;
        changed.notify_all();
    }

    std::mutex locker;
    std::condition_variable changed;
    std::deque<std::shared_ptr<AssetWriter>> writerList;
    Phase phase = Phase::Stopped;
    std::thread thread;
};

using enum WriterQueue::Phase;

WriterQueue& Queue() { return NeverDestroyed<WriterQueue>(); }

}  // namespace

void AssetWriterThread::StartWriting() {
    if (Queue().thread.joinable()) return;
    Queue().Enter(Running);
    Queue().thread = std::thread(&Run);
}

void AssetWriterThread::StopWriting() {
    if (!Queue().thread.joinable()) return;
    Queue().Enter(Stopping);
    Queue().thread.join();

    const std::lock_guard lock(Queue().locker);
    Queue().writerList.clear();
    Queue().phase = Stopped;
}

void AssetWriterThread::AddWriter(std::shared_ptr<AssetWriter> writer) {
    std::unique_lock lock(Queue().locker);
    if (Queue().phase == Stopped) {
        lock.unlock();
        return writer->ThreadDo();
    }
    Queue().writerList.push_back(std::move(writer));
    Queue().changed.notify_all();
}

void AssetWriterThread::Sleep(std::chrono::milliseconds duration) {
    std::unique_lock lock(Queue().locker);
    Queue().changed.wait_for(lock, duration, [] { return Queue().phase == Stopping; });
}

void AssetWriterThread::Run() {
    WriterQueue& queue = Queue();
    while (true) {
        std::unique_lock lock(queue.locker);
        queue.changed.wait(lock, [&] { return queue.phase != Running || !queue.writerList.empty(); });
        if (queue.phase != Running) return;
        const std::shared_ptr<AssetWriter> writer = std::move(queue.writerList.front());
        queue.writerList.pop_front();
        lock.unlock();
        writer->ThreadDo();
    }
}

}  // namespace veltrane

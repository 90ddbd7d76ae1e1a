#pragma once

#include <chrono>
#include <memory>

namespace veltrane {

class AssetWriter;

// The one thread that performs asynchronous writes, in the order they were added.
class AssetWriterThread {
public:
    // On the main thread. Stopping waits for the write under way and drops those still queued.
    static void StartWriting();
    static void StopWriting();

    // From any thread. While there is no writer thread, the caller does the write.
    static void AddWriter(std::shared_ptr<AssetWriter> writer);
    // For the pause between two attempts; cut short while StopWriting waits.
    static void Sleep(std::chrono::milliseconds duration);

private:
    static void Run();
};

}  // namespace veltrane

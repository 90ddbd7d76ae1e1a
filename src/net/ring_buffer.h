#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace veltrane::Net {

// A byte queue of fixed size from one producing thread to one consuming thread. What is added stays hidden
// from the consumer until it is committed, so the consumer never sees half a record.
class RingBuffer {
public:
    // Holds one byte less than `size`. Throws when the memory cannot be had.
    explicit RingBuffer(uint32_t size);

    size_t GetCapacity() const { return size - 1; }
    // The committed bytes.
    size_t GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }

    // For the producer. Add waits for room without limit, so ask WaitForRoom first unless it is sure to come.
    bool WaitForRoom(size_t count, std::chrono::milliseconds longest);
    void Add(std::span<const uint8_t> data);
    void Commit();

    // For the consumer. Gives the count, which is lower when fewer bytes are committed.
    size_t Pop(std::span<uint8_t> destination);

    // Neither side may be adding or popping meanwhile.
    void Clear();

private:
    size_t Distance(size_t from, size_t to) const { return to >= from ? to - from : to + size - from; }
    size_t GetRoom() const { return GetCapacity() - Distance(readPosition, writingPosition); }

    const size_t size;
    const std::unique_ptr<uint8_t[]> buffer;

    // Guards the positions. The copies run outside it, since each side has its own stretch of the buffer.
    mutable std::mutex lock;
    std::condition_variable popped;
    size_t readPosition = 0;
    size_t writePosition = 0;    // the end of what is committed
    size_t writingPosition = 0;  // the end of what is added; only the producer uses it
};

}  // namespace veltrane::Net

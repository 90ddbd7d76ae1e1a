/*
 * Moves bytes through positions that wrap at the end of the buffer. Add copies at writingPosition,
 * Commit publishes by bringing writePosition up to it, and Pop copies from readPosition and then
 * gives the room back. Room is measured from writingPosition, so bytes not yet committed already
 * take up space.
 */
#include "net/ring_buffer.h"

#include <algorithm>
#include <new>
#include <string>

#include "base/error.h"

namespace veltrane::Net {

RingBuffer::RingBuffer(uint32_t size) : size(size), buffer(new (std::nothrow) uint8_t[size]) {
    if (size == 0 || !buffer) throw Error("cannot allocate a ring of " + std::to_string(size) + " bytes");
}

size_t RingBuffer::GetCount() const {
    const std::lock_guard guard(lock);
    return Distance(readPosition, writePosition);
}

bool RingBuffer::WaitForRoom(size_t count, std::chrono::milliseconds longest) {
    std::unique_lock guard(lock);
    const auto hasRoom = [&] { return GetRoom() >= count; };
    return hasRoom() || popped.wait_for(guard, longest, hasRoom);
}

void RingBuffer::Add(std::span<const uint8_t> data) {
    {
        std::unique_lock guard(lock);
        // A span longer than the capacity would never get past this wait.
        popped.wait(guard, [&] { return GetRoom() >= data.size(); });
    }
    // With a size of 8 and writingPosition at 6, five bytes go to 6, 7, 0, 1 and 2, which leaves
    // writingPosition at 3.
    const size_t beforeEnd = std::min(data.size(), size - writingPosition);
    std::ranges::copy(data.first(beforeEnd), buffer.get() + writingPosition);
    std::ranges::copy(data.subspan(beforeEnd), buffer.get());
    writingPosition = (writingPosition + data.size()) % size;
}

void RingBuffer::Commit() {
    const std::lock_guard guard(lock);
    writePosition = writingPosition;
}

size_t RingBuffer::Pop(std::span<uint8_t> destination) {
    const size_t count = std::min(GetCount(), destination.size());
    const size_t beforeEnd = std::min(count, size - readPosition);
    std::copy_n(buffer.get() + readPosition, beforeEnd, destination.data());
    std::copy_n(buffer.get(), count - beforeEnd, destination.data() + beforeEnd);

    // readPosition moves only after the copies, since the producer may overwrite these bytes from
    // then on.
    const std::lock_guard guard(lock);
    readPosition = (readPosition + count) % size;
    popped.notify_one();
    return count;
}

void RingBuffer::Clear() {
    const std::lock_guard guard(lock);
    readPosition = writePosition = writingPosition = 0;
}

}  // namespace veltrane::Net

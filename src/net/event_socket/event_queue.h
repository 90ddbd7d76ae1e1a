#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "base/bytes.h"
#include "net/socket_failure.h"

namespace veltrane::Brenvik::Tcp {

struct EventRecord {
    enum Kind { Connecting, Connected, Disconnected, Exception, ReceiveBytes };

    Kind kind;
    Bytes bytes;                 // of ReceiveBytes
    Net::SocketFailure failure;  // of Exception
};

// The events of one socket on their way from any thread to the main thread, oldest first.
class EventQueue {
public:
    // Stands for one connection. Only the latest is heard.
    using Source = uint64_t;

    // An event of a kind that is not wanted at that moment is dropped.
    void SetWanted(EventRecord::Kind kind, bool value);
    // Silences the sources so far. What they have queued stays.
    Source NewSource();

    void Push(Source source, EventRecord record);
    bool IsFull() const;
    void Clear();

    // Exceptions queued from now on, and what follows them, wait for the next dispatch. Otherwise a handler
    // that causes one would never let it end.
    void BeginDispatch();
    std::optional<EventRecord> Pop();

private:
    mutable std::mutex lock;
    std::deque<EventRecord> records;
    size_t queuedBytes = 0;
    size_t olderThanDispatch = 0;
    std::bitset<EventRecord::ReceiveBytes + 1> wanted;
    Source latest = 0;
};

}  // namespace veltrane::Brenvik::Tcp

/*
 * Carries events between threads under one lock, dropping unwanted or outdated ones at Push. A
 * dispatch calls BeginDispatch once, then Pop until it returns nothing.
 */
#include "net/event_socket/event_queue.h"

#include "net/backlog.h"

namespace veltrane::Brenvik::Tcp {

void EventQueue::SetWanted(EventRecord::Kind kind, bool value) {
    const std::lock_guard guard(lock);
    wanted[kind] = value;
}

EventQueue::Source EventQueue::NewSource() {
    const std::lock_guard guard(lock);
    return ++latest;
}

void EventQueue::Push(Source source, EventRecord record) {
    const std::lock_guard guard(lock);
    // Checked under the lock that NewSource takes, so once that returns, an older source can add
    // nothing.
    if (source != latest || !wanted[record.kind]) return;
    queuedBytes += record.bytes.size();
    records.push_back(std::move(record));
}

bool EventQueue::IsFull() const {
    const std::lock_guard guard(lock);
    return Net::IsBacklogFull(records.size(), queuedBytes);
}

void EventQueue::Clear() {
    const std::lock_guard guard(lock);
    records.clear();
    // The dispatch count goes too, since a handler may clear the queue mid-dispatch and a stale
    // count would let new exceptions through.
    queuedBytes = olderThanDispatch = 0;
}

void EventQueue::BeginDispatch() {
    const std::lock_guard guard(lock);
    olderThanDispatch = records.size();
}

std::optional<EventRecord> EventQueue::Pop() {
    const std::lock_guard guard(lock);
    if (records.empty()) return std::nullopt;
    // With 3 records at the start, the first 3 pops take any kind. Later ones stop at an exception
    // but still take other events.
    if (olderThanDispatch > 0) {
        --olderThanDispatch;
    } else if (records.front().kind == EventRecord::Exception) {
        return std::nullopt;
    }
    EventRecord record = std::move(records.front());
    records.pop_front();
    queuedBytes -= record.bytes.size();
    return record;
}

}  // namespace veltrane::Brenvik::Tcp

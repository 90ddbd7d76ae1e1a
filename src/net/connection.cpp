/*
 * Frames outgoing payloads into a ring that a coroutine on the I/O thread drains, and brings
 * received chunks back through a locked backlog. Send fills the ring and wakes the send loop only
 * if it has gone idle. The read loop publishes arrivals and requests a delivery, and Deliver hands
 * them to the listener within a frame budget. Open has to come first, because a message to a pump
 * that does not exist yet is dropped.
 */
#include "net/connection.h"

#include <boost/endian/conversion.hpp>
#include <fmt/format.h>

#include <chrono>

#include "base/error.h"
#include "engine/scene/logger.h"
#include "engine/scene/main_thread.h"
#include "net/backlog.h"
#include "net/transport/socket_interface.h"

namespace veltrane::Net {
namespace {

constexpr size_t prefixSize = 4;
constexpr size_t firstScratchSize = 65536;
constexpr double longestStallSeconds = 5;

}  // namespace

// The connection's side on the I/O thread: a read loop and a send loop, which own it between them.
class Connection::Pump {
public:
    static void Start(std::shared_ptr<Connection> connection, const ServerAddress& address,
                      ConnectType strategy) {
        // The loops own the pump and the pump owns the connection, which points back only weakly.
        // Both therefore outlive the caller's interest until the two loops have ended, and no
        // cycle keeps them longer.
        const auto pump = std::make_shared<Pump>();
        connection->pump = pump;
        const bool raw = address.protocol == ServerAddress::Protocol::Tcp;
        pump->socket = raw ? MakeTcpSocket(strategy) : MakeWebSocket();
        pump->socket->onSendProgress = [connection] { ++connection->sendProgress; };
        // Set before the loops are spawned, as both use `shared`, and moved only after the last
        // use of `connection`.
        pump->shared = std::move(connection);
        IoThread::Spawn(pump->ConnectAndRead(pump, address));
        IoThread::Spawn(pump->SendBytes(pump));
    }

    void StartSending() {
        maySend = true;
        WakeSendLoop();
    }
    void WakeSendLoop() { sendable.Notify(); }
    void WakeReadLoop() { backlogTaken.Notify(); }

    void Close() {
        // The flag goes up before the wake-ups so that a resumed loop sees it. The send loop then
        // ends, while the read loop stops waiting for room and goes on until a read fails or
        // returns 0.
        closing = true;
        // Here, on the consumer's thread, it cannot overlap a pop.
        shared->sendRingBuffer.Clear();
        socket->CloseAsync();
        WakeSendLoop();
        WakeReadLoop();
    }

private:
    // `owner` is never read. Its place in the coroutine's frame keeps the pump alive across the
    // suspensions.
    Task<> ConnectAndRead([[maybe_unused]] std::shared_ptr<Pump> owner, ServerAddress address) {
        try {
            co_await socket->ConnectAsync(address);
            if (!socket->IsConnected()) throw Error("Connect failed");
            Publish([](Arrivals& arrivals) { arrivals.opened = true; });

            const auto memory = std::make_unique_for_overwrite<uint8_t[]>(largestChunk);
            const std::span<uint8_t> recvBuffer(memory.get(), largestChunk);
            while (true) {
                const size_t count = co_await socket->ReadAsync(recvBuffer);
                // An orderly end takes the same way out as an error, through the catch below, so
                // the listener hears of either as OnFailed.
                if (count == 0) throw Error("Recv failed");
                while (IsBacklogFull() && !closing) co_await backlogTaken.Wait();
                // A closing connection reads on only to see the peer's answer.
                if (closing && IsBacklogFull()) continue;
                // Room was checked before this append, not for it, so the backlog can pass its
                // limit by one chunk: 2,097,151 waiting bytes may grow by another 524,288.
                Publish([&](Arrivals& arrivals) {
                    arrivals.bytes.insert(arrivals.bytes.end(), memory.get(), memory.get() + count);
                    arrivals.chunkSizes.push_back(static_cast<uint32_t>(count));
                });
            }
        } catch (const std::exception& exception) {
            Publish([&](Arrivals& arrivals) { arrivals.failure = FailureOf(exception); });
        }
    }

    Task<> SendBytes([[maybe_unused]] std::shared_ptr<Pump> owner) {
        RingBuffer& ring = shared->sendRingBuffer;
        while (!closing) {
            if (maySend && !ring.IsEmpty()) {
                // The payload is a view into `scratch`, which the next PopRecord overwrites, so
                // the send must finish before the loop goes round.
                const auto payload = PopRecord();
                co_await socket->SendAsync(payload, !ring.IsEmpty());
                continue;
            }
            // A commit just before the flag went up has asked for no wake-up, so look once more.
            shared->sendLoopIdle = true;
            // Send commits first and tests the flag second, while this loop raises the flag first
            // and tests the ring second, so one of them notices the other. If the record is found
            // here the flag stays up, which costs one spare wake-up. Close runs on this thread and
            // cannot slip in between the test of `closing` and the wait.
            if (!maySend || ring.IsEmpty()) co_await sendable.Wait();
        }
    }

    // Expects a ring that is not empty. Send commits prefix and payload together, so the whole
    // record is then there.
    std::span<const uint8_t> PopRecord() {
        uint8_t prefix[prefixSize];
        shared->sendRingBuffer.Pop(prefix);
        // Prefix bytes 0, 0, 1, 44 give a length of 300.
        const size_t length = boost::endian::load_big_u32(prefix);
        // The record is still sent after this message. `scratch` keeps its new size, so a later
        // record of that length or less logs nothing.
        if (length > scratch.size()) {
            scratch.resize(length);
            Logger::Error("send buffer size > 65536");
        }
        const auto payload = std::span(scratch).first(length);
        shared->sendRingBuffer.Pop(payload);
        return payload;
    }

    bool IsBacklogFull() {
        const std::lock_guard guard(shared->backlogLock);
        // Without `Net::` the name would find this member function, which takes no arguments.
        return Net::IsBacklogFull(shared->backlog.chunkSizes.size(), shared->backlog.bytes.size());
    }

    template <class Change>
    void Publish(Change change) {
        {
            const std::lock_guard guard(shared->backlogLock);
            change(shared->backlog);
        }
        // Must follow the change. Deliver lowers the request flag before it takes the backlog, so
        // a change made too late for that delivery finds the flag down and posts another.
        shared->RequestDelivery();
    }

    std::shared_ptr<Connection> shared;
    std::unique_ptr<ISocket> socket;
    std::vector<uint8_t> scratch = std::vector<uint8_t>(firstScratchSize);
    Signal sendable;
    Signal backlogTaken;
    bool maySend = false;
    bool closing = false;
};

void Connection::Open(const ServerAddress& address, ConnectType strategy) {
    IoThread::Start([self = shared_from_this(), address, strategy] { Pump::Start(self, address, strategy); });
}

void Connection::StartSending() {
    sending = true;
    TellPump(&Pump::StartSending);
}

void Connection::Close() { TellPump(&Pump::Close); }

// Runs the call on the I/O thread, where `pump` may be touched. After both loops have ended, the
// lock yields nothing and the call is dropped.
void Connection::TellPump(void (Pump::*what)()) {
    IoThread::Post([self = shared_from_this(), what] {
        if (const auto alive = self->pump.lock()) (*alive.*what)();
    });
}

void Connection::Send(std::span<const uint8_t> payload) {
    // Room for the whole record is secured before the first Add, so a throw leaves no half record
    // behind. A payload of 300 bytes needs 304.
    WaitForRoom(prefixSize + payload.size());
    uint8_t prefix[prefixSize];
    boost::endian::store_big_u32(prefix, static_cast<uint32_t>(payload.size()));
    sendRingBuffer.Add(prefix);
    sendRingBuffer.Add(payload);
    sendRingBuffer.Commit();
    // Has to come after Commit, or the loop could wake, find nothing and sleep on. Lowering the
    // flag lets a burst of sends post a single wake-up.
    if (sendLoopIdle.exchange(false)) TellPump(&Pump::WakeSendLoop);
}

void Connection::WaitForRoom(size_t count) {
    using namespace std::chrono_literals;
    if (sendRingBuffer.WaitForRoom(count, 0ms)) return;
    if (count > sendRingBuffer.GetCapacity()) {
        throw Error(fmt::format("Send failed: {} bytes can never fit the send buffer, whose limit is {}",
                                count - prefixSize, sendRingBuffer.GetCapacity() - prefixSize));
    }
    // Before StartSending nothing drains the ring, so waiting would only block the main thread.
    if (!sending) throw Error("Send failed: the send buffer is full and the connection is not sending yet");

    uint64_t progress = sendProgress;
    double lastMoved = Time::GetPreciseRealtime();
    while (!sendRingBuffer.WaitForRoom(count, 10ms)) {
        const double now = Time::GetPreciseRealtime();
        // Any progress restarts the stall clock, so the limit is on silence and not on the total
        // wait. Progress seen after 4 s allows waiting until 9 s.
        if (const uint64_t latest = sendProgress; std::exchange(progress, latest) != latest) lastMoved = now;
        if (now - lastMoved >= longestStallSeconds) {
            throw Error("Send failed: the send buffer is full and the peer has read nothing for 5 s");
        }
    }
}

void Connection::RequestDelivery() {
    // The flag folds many requests into one posted call until Deliver lowers it.
    if (!deliveryRequested.exchange(true)) MainThread::Post([self = shared_from_this()] { self->Deliver(); });
}

void Connection::Deliver() {
    deliveryRequested = false;
    if (!listener) return;
    // Chunks that the last budget left behind still live in `taken`, so the backlog must not be
    // swapped in over them.
    const bool leftOver = nextChunk < taken.chunkSizes.size();
    if (!leftOver) TakeBacklog();

    // Cleared as it is read, so a delivery resumed in a later frame does not announce the opening
    // twice.
    if (std::exchange(taken.opened, false)) listener->OnOpened();
    // The listener is tested again for each chunk, because a handler may call Detach.
    for (FrameBudget budget; listener && nextChunk < taken.chunkSizes.size();) {
        // Returning here also holds back a failure until the chunks that came before it have been
        // handed over.
        if (budget.IsSpent()) return RequestDelivery();
        // With chunk sizes 100 and 50, the spans start at bytes 0 and 100.
        const auto chunk = std::span(taken.bytes).subspan(nextByte, taken.chunkSizes[nextChunk++]);
        nextByte += chunk.size();
        budget.Spend(chunk.size());
        listener->OnChunk(chunk);
    }
    if (listener && taken.failure) listener->OnFailed(*taken.failure);
    // This call used up the request but took nothing from the backlog, so arrivals waiting there
    // need another one.
    if (leftOver) RequestDelivery();
}

// The two sides trade their vectors, so receiving allocates nothing once those have grown.
void Connection::TakeBacklog() {
    taken.bytes.clear();
    taken.chunkSizes.clear();
    taken.failure.reset();
    nextChunk = nextByte = 0;
    {
        const std::lock_guard guard(backlogLock);
        // `taken` was emptied above and its `opened` by Deliver, so the I/O thread gets back a
        // blank record with its capacity kept.
        std::swap(taken, backlog);
    }
    // The read loop pauses only on a full backlog, so only a full one calls for a wake-up.
    if (IsBacklogFull(taken.chunkSizes.size(), taken.bytes.size())) TellPump(&Pump::WakeReadLoop);
}

}  // namespace veltrane::Net

/*
 * Checks that bytes become readable only once they are committed, and that nothing is lost when
 * one thread fills the ring while another empties it.
 */
#include "net/ring_buffer.h"

#include <thread>

#include "socket_probe.h"

namespace veltrane::test {
namespace {

using namespace std::chrono_literals;

std::string Pop(Net::RingBuffer& ring, size_t count) {
    const Bytes bytes(count);
    // The view is taken before Pop fills the storage it looks at, and is cut to the number of
    // bytes popped.
    return std::string(bytes.View().substr(0, ring.Pop(bytes)));
}

TEST(RingBuffer, HidesUncommittedBytesButCountsThemAsUsed) {
    Net::RingBuffer ring(8);
    ring.Add(Bytes::Copy("abcde"));
    EXPECT_TRUE(ring.IsEmpty());
    // Of eight places one stays free: five bytes leave room for two, not three.
    EXPECT_TRUE(ring.WaitForRoom(2, 0ms));
    EXPECT_FALSE(ring.WaitForRoom(3, 0ms));

    ring.Commit();
    ring.Add(Bytes::Copy("f"));
    EXPECT_EQ(Pop(ring, 100), "abcde");

    ring.Clear();
    ring.Commit();
    EXPECT_EQ(Pop(ring, 100), "");
    EXPECT_TRUE(ring.WaitForRoom(7, 0ms));
}

TEST(RingBuffer, CarriesBytesBetweenThreadsAcrossEveryWrap) {
    const std::string sent = Pattern(20000);
    // The ring holds 60 bytes, which is also the longest piece: lengths run from 1 to 60 and start
    // over. Pops of up to 47 move the wrap through the pieces.
    Net::RingBuffer ring(61);
    std::jthread producer([&] {
        for (size_t at = 0, length = 1; at < sent.size(); at += length, length = length % 60 + 1) {
            ring.Add(Bytes::Copy(sent.substr(at, length)));
            ring.Commit();
        }
    });
    std::string got;
    for (; got.size() < sent.size(); std::this_thread::yield()) got += Pop(ring, 47);
    EXPECT_TRUE(got == sent);
}

}  // namespace
}  // namespace veltrane::test

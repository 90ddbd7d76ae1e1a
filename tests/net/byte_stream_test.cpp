#include "net/transport/byte_stream.h"

#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include "socket_probe.h"

namespace veltrane::Net {
namespace {

using test::Listener;

Task<> AppendTo(std::shared_ptr<ByteStream> stream, std::string bytes) {
    co_await stream->Append({}, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// As Beast writes the answer to a ping.
Task<> WriteTo(std::shared_ptr<ByteStream> stream, std::string bytes) {
    co_await asio::async_write(*stream, asio::buffer(bytes), asio::use_awaitable);
}

TEST(ByteStream, AWriteThatComesDuringAnAppendWaitsForItsEnd) {
    Listener listener;
    const std::string body = test::Pattern(200000);
    IoThread::Start([&] {
        Tcp::socket socket(IoThread::GetExecutor());
        socket.connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
        // So that the first part leaves at once, and the write comes while the rest waits for the buffer.
        socket.set_option(asio::socket_base::send_buffer_size(1 << 22));
        const auto stream = std::make_shared<ByteStream>(std::move(socket), [] {});
        IoThread::Spawn(AppendTo(stream, body));
        IoThread::Spawn(WriteTo(stream, "pong"));
    });
    EXPECT_TRUE(listener.Accept().Read(body.size() + 4) == body + "pong");
}

}  // namespace
}  // namespace veltrane::Net

// The only file that includes Beast, which is slow to compile.
#include <boost/beast/websocket/stream.hpp>
#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "base/error.h"
#include "net/transport/byte_stream.h"
#include "net/transport/dialer.h"
#include "net/transport/socket_interface.h"

namespace veltrane::Net {

namespace websocket = boost::beast::websocket;

// Beast finds these two by their argument types.
void beast_close_socket(ByteStream& stream) { stream.CloseNow(); }

template <class Handler>
void async_teardown(boost::beast::role_type, ByteStream& stream, Handler&& handler) {
    stream.Close();
    asio::post(stream.get_executor(), boost::beast::bind_front_handler(std::move(handler), ErrorCode()));
}

namespace {

constexpr uint64_t lengthLimit = std::numeric_limits<int64_t>::max();

// Beast's own close would discard a message that arrives before the peer's answer, which a script's
// pending read is still to get. So the frame is made here, and the answer ends the reads as usual.
std::string MakeCloseFrame() {
    constexpr uint16_t status = websocket::close_code::normal;
    const std::string payload = std::string{char(status >> 8), char(status & 0xFF)} + "NormalClosure";
    constexpr uint8_t finalClose = 0x88, masked = 0x80;
    std::string frame{char(finalClose), char(masked | payload.size())};

    std::random_device random;
    const std::string mask{char(random()), char(random()), char(random()), char(random())};
    frame += mask;
    for (size_t index = 0; index < payload.size(); ++index) frame += char(payload[index] ^ mask[index % 4]);
    return frame;
}

// A client's frame of one whole binary message: the head, then the masked payload. Gives the head's size.
size_t MakeBinaryFrameHead(uint8_t (&head)[14], size_t length, const std::array<uint8_t, 4>& key) {
    constexpr uint8_t finalBinary = 0x82, masked = 0x80;
    head[0] = finalBinary;
    size_t size = 2;
    if (length < 126) {
        head[1] = uint8_t(masked | length);
    } else if (length <= 0xFFFF) {
        head[1] = masked | 126;
        boost::endian::store_big_u16(head + 2, uint16_t(length));
        size = 4;
    } else {
        head[1] = masked | 127;
        boost::endian::store_big_u64(head + 2, length);
        size = 10;
    }
    std::copy(key.begin(), key.end(), head + size);
    return size + key.size();
}

class WebSocket final : public ISocket {
public:
    bool IsConnected() const override { return client && client->is_open(); }

    Task<> ConnectAsync(ServerAddress address) override {
        auto socket = co_await dialer.Connect(address.host, address.port);
        if (!socket) co_return;
        stream = std::make_shared<ByteStream>(std::move(*socket), onSendProgress);
        if (address.protocol == ServerAddress::Protocol::SecureWebSocket)
            co_await stream->StartTls(address.host);

        client.emplace(*stream);
        // Long messages are passed on in pieces, so the only limit is the protocol's own: a 64-bit frame
        // length must have its top bit clear, which Beast does not check by itself.
        client->read_message_max(lengthLimit);
        co_await client->async_handshake(address.authority, address.target, asio::use_awaitable);
        if (closing) SendClose();
    }

    // The frame is made here and goes straight into the stream's buffer, where Beast's write would take
    // trips through the I/O queue for every small message.
    Task<> SendAsync(std::span<const uint8_t> bytes, bool moreFollows) override {
        // Once the peer has begun to close, nothing may follow the answer.
        if (!client->is_open()) co_return;
        sending = true;
        stream->SetHolding(true);
        const std::array<uint8_t, 4> key = NextKey();
        uint8_t head[14];
        co_await stream->Append(std::span(head, MakeBinaryFrameHead(head, bytes.size(), key)), bytes, &key);
        stream->SetHolding(moreFollows);
        sending = false;
        if (closing) SendClose();
    }

    Task<size_t> ReadAsync(std::span<uint8_t> buffer) override {
        size_t count = 0;
        while (count < buffer.size()) {
            ErrorCode error;
            count += co_await client->async_read_some(asio::buffer(buffer.data(), buffer.size()) + count,
                                                      asio::redirect_error(asio::use_awaitable, error));
            if (error == websocket::error::closed) co_return 0;
            if (error == websocket::error::message_too_big)
                throw Error("the peer sent a frame whose 64-bit length has its top bit set");
            if (error) throw boost::system::system_error(error);
            if (!client->is_message_done()) continue;
            // The empty last fragment of a long message is not an empty message.
            const bool endsLongMessage = std::exchange(insideLongMessage, false);
            if (count > 0 || !endsLongMessage) co_return count;
        }
        insideLongMessage = true;
        co_return count;
    }

    void CloseAsync() override {
        closing = true;
        dialer.Cancel();
        if (!stream) return;
        stream->CloseAfterLinger();
        if (IsConnected() && !sending) SendClose();
    }

private:
    std::array<uint8_t, 4> NextKey() {
        const uint32_t bits = keys();
        return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
    }

    void SendClose() {
        const std::string frame = MakeCloseFrame();
        stream->WriteLast(asio::buffer(frame));
    }

    Dialer dialer{ConnectType::Fallback};
    std::shared_ptr<ByteStream> stream;
    std::optional<websocket::stream<ByteStream&, false>> client;
    std::mt19937 keys{std::random_device()()};
    bool sending = false;
    bool insideLongMessage = false;
    bool closing = false;
};

}  // namespace

std::unique_ptr<ISocket> MakeWebSocket() { return std::make_unique<WebSocket>(); }

}  // namespace veltrane::Net

// The only file that includes Beast, which is slow to compile.
#include <boost/beast/websocket/stream.hpp>

#include <optional>
#include <random>
#include <string>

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
        client->binary(true);
        client->auto_fragment(false);
        client->write_buffer_bytes(16384);
        client->read_message_max(0);  // no limit: long messages are passed on in pieces
        co_await client->async_handshake(address.authority, address.target, asio::use_awaitable);
        if (closing) SendClose();
    }

    Task<> SendAsync(std::span<const uint8_t> bytes, bool moreFollows) override {
        ErrorCode seenByRead;
        sending = true;
        stream->SetHolding(true);
        co_await client->async_write(asio::buffer(bytes.data(), bytes.size()),
                                     asio::redirect_error(asio::use_awaitable, seenByRead));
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
    void SendClose() {
        const std::string frame = MakeCloseFrame();
        stream->WriteLast(asio::buffer(frame));
    }

    Dialer dialer{ConnectType::Fallback};
    std::shared_ptr<ByteStream> stream;
    std::optional<websocket::stream<ByteStream&, false>> client;
    bool sending = false;
    bool insideLongMessage = false;
    bool closing = false;
};

}  // namespace

std::unique_ptr<ISocket> MakeWebSocket() { return std::make_unique<WebSocket>(); }

}  // namespace veltrane::Net

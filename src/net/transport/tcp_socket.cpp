/*
 * Carries a script socket's bytes over plain TCP by joining a Dialer to a ByteStream. Connecting
 * creates the stream, which sending and reading then need; a cancelled dial leaves it unset.
 */
#include "net/transport/byte_stream.h"
#include "net/transport/dialer.h"
#include "net/transport/socket_interface.h"

namespace veltrane::Net {
namespace {

class TcpSocket final : public ISocket {
public:
    explicit TcpSocket(ConnectType strategy) : dialer(strategy) {}

    bool IsConnected() const override { return stream && stream->IsOpen(); }

    Task<> ConnectAsync(ServerAddress address) override {
        auto socket = co_await dialer.Connect(address.host, address.port);
        if (socket) stream = std::make_shared<ByteStream>(std::move(*socket), onSendProgress);
    }

    Task<> SendAsync(std::span<const uint8_t> bytes, bool moreFollows) override {
        // Holding during the append keeps the bytes together until the caller's choice is applied
        // below, unless the buffer fills first.
        stream->SetHolding(true);
        co_await stream->Append({}, bytes);
        stream->SetHolding(moreFollows);
    }

    Task<size_t> ReadAsync(std::span<uint8_t> buffer) override {
        ErrorCode error;
        const size_t count = co_await stream->async_read_some(
            asio::buffer(buffer.data(), buffer.size()), asio::redirect_error(asio::use_awaitable, error));
        // The peer's close is no failure here: it falls through and returns a count of 0.
        if (error && error != asio::error::eof) throw boost::system::system_error(error);
        co_return count;
    }

    void CloseAsync() override {
        // Ends a dial still in progress, when there is no stream to close yet.
        dialer.Cancel();
        if (stream) stream->Close();
    }

private:
    Dialer dialer;
    std::shared_ptr<ByteStream> stream;
};

}  // namespace

std::unique_ptr<ISocket> MakeTcpSocket(ConnectType strategy) { return std::make_unique<TcpSocket>(strategy); }

}  // namespace veltrane::Net

#pragma once

#include <boost/asio/compose.hpp>
#include <boost/asio/post.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/transport/io_thread.h"

namespace veltrane::Net {

// A connected socket, plain or under TLS, as one type of Asio stream, so that Beast is compiled once.
//
// Writes go through a small buffer, which lets a burst of messages leave in one system call. They never
// fail: a broken connection shows in a read, after the data that had already arrived.
class ByteStream : public std::enable_shared_from_this<ByteStream> {
public:
    // `onProgress` is called whenever the system has taken bytes.
    ByteStream(Tcp::socket connected, std::function<void()> onProgress);
    ~ByteStream();

    // Verifies the certificate chain against the system's store, and that it is made out to `host`.
    Task<> StartTls(std::string host);

    // While set, bytes wait until the buffer is full.
    void SetHolding(bool value);
    // Adds `head` and then `body` to what leaves next, the bytes of `body` XORed with the key's byte at
    // their position when there is a key, and waits only while the buffer is full. Unlike a write through
    // Asio it takes no trip through the I/O queue. Writes through Asio that come meanwhile wait, so that
    // nothing lands in the middle.
    Task<> Append(std::span<const uint8_t> head, std::span<const uint8_t> body,
                  const std::array<uint8_t, 4>* key = nullptr);
    // Sends these bytes after those written so far, and drops whatever is written later.
    void WriteLast(asio::const_buffer bytes);

    bool IsOpen() const { return socket.is_open(); }
    // Once the buffer is empty, or after the linger time.
    void Close();
    void CloseAfterLinger();
    void CloseNow();

    // The rest is what Asio and Beast ask of a stream.
    using executor_type = asio::any_io_executor;
    executor_type get_executor() { return socket.get_executor(); }

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        const auto start = [this](auto handler, asio::mutable_buffer destination) {
            // Handlers cannot be copied, which std::function demands.
            const auto shared = std::make_shared<decltype(handler)>(std::move(handler));
            Read(destination, [shared](ErrorCode error, size_t count) { std::move (*shared)(error, count); });
        };
        return asio::async_initiate<Token, Completion>(start, token, FirstWithRoom(buffers));
    }

    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        auto step = [this, buffers, begun = false](auto& self, ErrorCode = {}) mutable {
            if (!std::exchange(begun, true)) return asio::post(get_executor(), std::move(self));
            if (IsFull() || appending) return drained.Wait(std::move(self));
            size_t count = asio::buffer_size(buffers);
            if (!sealed) count = asio::buffer_copy(Extend(count), buffers);
            if (!holding || IsFull()) Flush();
            self.complete({}, count);
        };
        return asio::async_compose<Token, Completion>(std::move(step), token, socket);
    }

private:
    struct Tls;
    using Completion = void(ErrorCode, size_t);

    static constexpr size_t bufferLimit = 65536;

    template <class Buffers>
    static asio::mutable_buffer FirstWithRoom(const Buffers& buffers) {
        const auto end = asio::buffer_sequence_end(buffers);
        for (auto each = asio::buffer_sequence_begin(buffers); each != end; ++each) {
            if (const asio::mutable_buffer buffer = *each; buffer.size() > 0) return buffer;
        }
        return {};
    }

    void Read(asio::mutable_buffer destination, std::function<Completion> done);
    bool IsFull() const { return !sealed && waiting.size() >= bufferLimit; }
    Task<> Copy(std::span<const uint8_t> bytes, const std::array<uint8_t, 4>* key);
    // Room for the next bytes of a write; less than wanted for a large one.
    asio::mutable_buffer Extend(size_t wanted);
    void Flush();
    void SendFrom(size_t offset);
    void OnSent(ErrorCode error, size_t end);

    Tcp::socket socket;
    std::unique_ptr<Tls> tls;
    std::function<void()> onProgress;

    std::vector<uint8_t> waiting;
    std::vector<uint8_t> leaving;  // empty unless the system is being handed it
    Signal drained;
    bool holding = false;
    bool appending = false;
    bool sealed = false;  // writes are dropped
    ErrorCode sendFailure;

    asio::steady_timer linger{socket.get_executor()};
    bool lingering = false;
    bool closing = false;
};

}  // namespace veltrane::Net

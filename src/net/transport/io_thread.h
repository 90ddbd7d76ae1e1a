#pragma once

// Asio's awaitable.hpp needs this but does not include it.
#include <utility>
//
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <exception>
#include <functional>

#include "net/socket_failure.h"

// The headers of this folder bring in Boost and are private to the module.
namespace veltrane::Net {

namespace asio = boost::asio;
using ErrorCode = boost::system::error_code;
using Tcp = asio::ip::tcp;
template <class Result = void>
using Task = asio::awaitable<Result>;

// The one thread on which all sockets work, so their objects need no locks. Such an object is owned by its
// pending operations and only watched from the main thread: shutdown drops the operations, and with them
// every socket.
class IoThread {
public:
    // From the main thread. Work runs in the order posted. Start begins the thread when there is none;
    // Post then does nothing, as there is nothing left to work on.
    static void Start(std::function<void()> work);
    static void Post(std::function<void()> work);

    // From the thread itself.
    static asio::any_io_executor GetExecutor();
    static void Spawn(Task<> task);
};

// Wakes whatever waits on the I/O thread, which then tests its condition again. It is not remembered.
class Signal {
public:
    void Notify() { timer.cancel(); }

    template <class Token>
    auto Wait(Token&& token) {
        return timer.async_wait(std::forward<Token>(token));
    }
    Task<> Wait();

private:
    asio::steady_timer timer{IoThread::GetExecutor(), asio::steady_timer::time_point::max()};
};

SocketFailure FailureOf(const ErrorCode& error);
SocketFailure FailureOf(const std::exception& exception);

}  // namespace veltrane::Net

/*
 * Runs an io_context on a worker thread that Start creates on demand and the shutdown stage
 * destroys. Work from other threads enters through Post, while GetExecutor and Spawn reach the
 * context through a pointer set on the worker's thread alone. Also here are the coroutine form of
 * waiting for a Signal and the conversion of errors to SocketFailure.
 */
#include "net/transport/io_thread.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <future>
#include <memory>

#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"

namespace veltrane::Net {
namespace {

// How long shutdown lets connections that are closing say goodbye.
constexpr std::chrono::milliseconds shutdownGrace{250};

thread_local asio::io_context* currentContext = nullptr;

class Worker {
public:
    // Without the guard, run returns as soon as no operation is left. If some still are after the
    // grace period, stopping the context abandons them, so that joining the thread does not wait
    // for them.
    ~Worker() {
        keepRunning.reset();
        if (thread.wait_for(shutdownGrace) == std::future_status::timeout) context.stop();
    }

    void Post(std::function<void()> work) { asio::post(context, std::move(work)); }

private:
    void Run() {
        currentContext = &context;
        // An exception from a handler leaves run without stopping the context, so the loop enters
        // it again and the other connections go on. Running out of work does stop it, which ends
        // the loop.
        while (!context.stopped()) {
            try {
                context.run();
            } catch (const std::exception& exception) {
                Logger::Unhandled(exception);
            }
        }
    }

    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    // Last, so that it is joined before the context goes.
    std::future<void> thread = std::async(std::launch::async, [this] { Run(); });
};

std::unique_ptr<Worker>& CurrentWorker() { return NeverDestroyed<std::unique_ptr<Worker>>(); }

}  // namespace

void IoThread::Start(std::function<void()> work) {
    if (!CurrentWorker()) {
        CurrentWorker() = std::make_unique<Worker>();
        FrameLoop::Add(Stage::Shutdown, [] { CurrentWorker().reset(); });
    }
    Post(std::move(work));
}

void IoThread::Post(std::function<void()> work) {
    if (CurrentWorker()) CurrentWorker()->Post(std::move(work));
}

asio::any_io_executor IoThread::GetExecutor() { return currentContext->get_executor(); }

void IoThread::Spawn(Task<> task) {
    asio::co_spawn(GetExecutor(), std::move(task), [](std::exception_ptr failure) {
        // Thrown out of the completion handler, the failure passes through run and is logged by
        // the worker's loop.
        if (failure) std::rethrow_exception(failure);
    });
}

Task<> Signal::Wait() {
    ErrorCode cancelled;
    // Notify cancels the timer, which completes the wait with an error. Redirecting it makes this
    // the normal way to wake instead of an exception.
    co_await Wait(asio::redirect_error(asio::use_awaitable, cancelled));
}

SocketFailure FailureOf(const ErrorCode& error) {
    const auto& source = error.category();
    const bool fromSockets = source == asio::error::get_system_category() ||
                             source == asio::error::get_netdb_category() ||
                             source == asio::error::get_addrinfo_category();
    // The message is kept for every category, but the number only for the system and resolver
    // ones. An end of file, which is in another Asio category, thus gives 0.
    return {error.message(), fromSockets ? error.value() : 0};
}

SocketFailure FailureOf(const std::exception& exception) {
    const auto* fromAsio = dynamic_cast<const boost::system::system_error*>(&exception);
    return fromAsio ? FailureOf(fromAsio->code()) : SocketFailure{exception.what()};
}

}  // namespace veltrane::Net

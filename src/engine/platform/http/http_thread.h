#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/http/http_exchange.h"

namespace veltrane::inline Engine {

// The one thread that runs every WebRequest. It starts with the first and ends at shutdown.
class HttpThread {
public:
    static HttpThread& Get();
    HttpThread();

    // On the main thread.
    void Add(std::shared_ptr<HttpExchange> exchange);
    void Wake();

private:
    void Run();
    void Stop();
    std::vector<std::shared_ptr<HttpExchange>> TakeArrivals();

    void* multi = nullptr;  // curl's multi handle, which owns the open connections
    std::thread thread;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpExchange>> arrivals;
};

}  // namespace veltrane::inline Engine

#include "engine/scene/routine.h"

namespace veltrane::inline Engine {

bool Routine::KeepWaiting() {
    if (!frame || frame.done()) return false;
    promise_type& promise = frame.promise();
    try {
        if (promise.keepWaiting && promise.keepWaiting(promise.waitable)) return true;
    } catch (...) {
        // Thrown again at the co_await, where the routine can catch it.
        promise.failure = std::current_exception();
    }
    promise.keepWaiting = nullptr;
    frame.resume();
    promise.RethrowFailure();
    return !frame.done();
}

}  // namespace veltrane::inline Engine

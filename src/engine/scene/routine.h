#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/scene/time.h"

namespace veltrane::inline Engine {

// Whatever a routine can wait for: it is asked at once, and then once per frame, until it answers false.
template <class T>
concept Waitable = requires(T& waitable) {
    { waitable.KeepWaiting() } -> std::same_as<bool>;
};

// Work across frames, written as a coroutine and run by Component::StartRoutine or awaited by another
// routine. It may be ended at any wait; its locals are then destroyed, so it cleans up through them.
// Take parameters by value, and do not write one as a capturing lambda: the captures would not last.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        template <class T>
        struct Wait {
            bool await_ready() { return !waitable.KeepWaiting(); }
            void await_suspend(std::coroutine_handle<promise_type>) {
                promise.waitable = &waitable;
                promise.keepWaiting = [](void* target) { return static_cast<T*>(target)->KeepWaiting(); };
            }
            void await_resume() { promise.RethrowFailure(); }

            T& waitable;
            promise_type& promise;
        };

        template <Waitable T>
        Wait<std::remove_reference_t<T>> await_transform(T&& target) {
            return {target, *this};
        }

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        void RethrowFailure() {
            if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
        }

        void* waitable = nullptr;
        bool (*keepWaiting)(void*) = nullptr;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

    // Runs the routine as far as it can go now. Throws what ended it, if anything did.
    bool KeepWaiting();

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};

class NextFrame {
public:
    bool KeepWaiting() const { return Time::GetFrameCount() == frame; }

private:
    int32_t frame = Time::GetFrameCount();
};

// On the game clock.
class WaitSeconds {
public:
    explicit WaitSeconds(float seconds) : due(Time::GetTime() + seconds) {}
    bool KeepWaiting() const { return Time::GetTime() < due; }

private:
    float due;
};

// g++ 12 destroys an aggregate made inside a co_await twice, so this has a constructor, and the condition
// should capture by reference only.
template <class Condition>
class WaitUntil {
public:
    explicit WaitUntil(Condition condition) : condition(std::move(condition)) {}
    bool KeepWaiting() { return !condition(); }

private:
    Condition condition;
};

}  // namespace veltrane::inline Engine

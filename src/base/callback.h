#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"

namespace veltrane {

// What a callback runs: a native function object or a script function. Its address is its identity.
class Callable {
public:
    virtual ~Callable() = default;
};

template <class Signature>
class Callback;

// A function value that scripts can set. Unlike std::function it compares by identity, may be replaced
// or destroyed from inside its own call, and does nothing when it is empty and has no result.
template <class Result, class... Args>
class Callback<Result(Args...)> {
public:
    using Trampoline = Result (*)(Callable&, Args...);

    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(std::shared_ptr<Callable> target, Trampoline call) : target(std::move(target)), call(call) {}

    template <class F>
    requires(!std::is_same_v<F, Callback> && std::is_invocable_r_v<Result, F&, Args...>) Callback(F function)
        : target(std::shared_ptr<Callable>(new Native<F>(std::move(function)))), call(&Native<F>::Call) {}

    Result operator()(Args... args) const {
        const std::shared_ptr<Callable> running = target;
        if (running) return call(*running, std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<Result>) throw Error("the callback is not set");
    }

    explicit operator bool() const { return target != nullptr; }
    bool operator==(const Callback& other) const { return target == other.target; }
    const std::shared_ptr<Callable>& GetTarget() const { return target; }

private:
    template <class F>
    struct Native final : Callable {
        explicit Native(F function) : function(std::move(function)) {}
        static Result Call(Callable& self, Args... args) {
            return static_cast<Result>(static_cast<Native&>(self).function(std::forward<Args>(args)...));
        }
        F function;
    };

    std::shared_ptr<Callable> target;
    Trampoline call = nullptr;
};

using Action = Callback<void()>;

// An ordered list of handlers. A call reaches those present when it began, whatever they do to the list.
template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) return;
        auto changed = handlers ? std::make_shared<List>(*handlers) : std::make_shared<List>();
        changed->push_back(std::move(handler));
        handlers = std::move(changed);
    }

    // Takes out the last occurrence.
    void Remove(const Handler& handler) {
        if (!handlers) return;
        auto changed = std::make_shared<List>(*handlers);
        const auto found = std::find(changed->rbegin(), changed->rend(), handler);
        if (found != changed->rend()) changed->erase(std::prev(found.base()));
        handlers = changed->empty() ? nullptr : std::move(changed);
    }

    void Clear() { handlers = nullptr; }
    explicit operator bool() const { return handlers != nullptr; }

    void operator()(Args... args) const {
        const auto running = handlers;
        if (!running) return;
        for (const Handler& handler : *running) handler(args...);
    }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> handlers;
};

}  // namespace veltrane

#include "script/runtime/delegates.h"

#include <boost/container/small_vector.hpp>

#include "engine/scene/main_thread.h"
#include "script/runtime/conversion.h"
#include "script/runtime/runtime.h"

namespace veltrane::script {

class Delegates::Delegate final : public ForeignFunction, public std::enable_shared_from_this<Delegate> {
public:
    ~Delegate() override {
        if (!owner) return;
        auto entry = owner->byHash.equal_range(hash).first;
        while (entry->second != this) ++entry;
        owner->byHash.erase(entry);
    }

    void Invoke(const Signature& signature, void* const* arguments, void* result) override {
        if (!MainThread::IsCurrent()) throw Error("a script function can only be called on the main thread");
        if (!owner) return;
        Runtime& runtime = owner->runtime;
        runtime.Enter([&] {
            boost::container::small_vector<Local, 8> values;
            for (const Parameter& parameter : signature.parameters) {
                values.push_back(ToScript(runtime, *parameter.type, arguments[values.size()]));
            }
            const Local returned = runtime.Call(function.Get(runtime.isolate), values);
            if (result) Reader(runtime).Read(returned, signature.result, result);
        });
    }

    Delegates* owner = nullptr;
    v8::Global<v8::Function> function;
    int hash = 0;
};

std::shared_ptr<ForeignFunction> Delegates::For(v8::Local<v8::Function> function) {
    const int hash = function->GetIdentityHash();
    for (auto [entry, end] = byHash.equal_range(hash); entry != end; ++entry) {
        if (entry->second->function == function) return entry->second->shared_from_this();
    }
    auto delegate = std::make_shared<Delegate>();
    if (runtime.IsClosed()) return delegate;
    delegate->owner = this;
    delegate->function.Reset(runtime.isolate, function);
    delegate->hash = hash;
    byHash.emplace(hash, delegate.get());
    return delegate;
}

v8::Local<v8::Function> Delegates::FunctionOf(const Callable& target) const {
    const auto* delegate = dynamic_cast<const Delegate*>(&target);
    if (!delegate || delegate->owner != this) return {};
    return delegate->function.Get(runtime.isolate);
}

void Delegates::DetachAll() {
    for (const auto& [hash, delegate] : std::exchange(byHash, {})) {
        delegate->owner = nullptr;
        delegate->function.Reset();
    }
}

}  // namespace veltrane::script

#pragma once

#include <memory>
#include <unordered_map>

#include "reflect/type_info.h"
#include "script/runtime/values.h"

namespace veltrane::script {

class Runtime;

// Script functions as native callbacks: one delegate per function, for as long as native code holds it.
class Delegates {
public:
    explicit Delegates(Runtime& runtime) : runtime(runtime) {}
    ~Delegates() { DetachAll(); }

    std::shared_ptr<ForeignFunction> For(v8::Local<v8::Function> function);
    // Empty unless the target is a delegate of this environment.
    v8::Local<v8::Function> FunctionOf(const Callable& target) const;

    // The delegates do nothing from now on.
    void DetachAll();

private:
    class Delegate;

    Runtime& runtime;
    std::unordered_multimap<int, Delegate*> byHash;
};

}  // namespace veltrane::script

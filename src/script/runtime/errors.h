#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/runtime/values.h"

namespace veltrane::script {

// Carries failures across the bridge in both directions.
class Errors {
public:
    explicit Errors(v8::Isolate* isolate) : isolate(isolate) {}

    // Throws what the script threw as a ScriptError.
    [[noreturn]] void ThrowIntoNative(v8::TryCatch& caught);
    // Inside a `catch`: hands the exception to the script that called the named member.
    void ThrowIntoScript(const std::string& memberName) noexcept;

private:
    void Translate(const std::string& memberName);

    v8::Isolate* isolate;
    // An error that only passes through native code reaches the outer script as the value that was thrown.
    v8::Global<v8::Value> lastThrown;
    uint64_t lastSerial = 0;
};

// The rejected promises that have no handler so far.
class Rejections {
public:
    void Track(const v8::PromiseRejectMessage& message);
    void Forget(v8::Local<v8::Promise> promise);
    bool IsEmpty() const { return promises.empty(); }
    std::vector<v8::Global<v8::Promise>> TakeAll() { return std::exchange(promises, {}); }

private:
    std::vector<v8::Global<v8::Promise>> promises;
};

}  // namespace veltrane::script

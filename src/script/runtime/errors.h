#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/runtime/values.h"

namespace veltrane::script {

// One line of a stack as the engine writes it, "    at name:line:column\n", or "    at name\n" where the
// line is not known.
std::string StackLine(std::string_view script, int line = 0, int column = 0);

// Carries failures across the bridge in both directions.
class Errors {
public:
    explicit Errors(v8::Isolate* isolate) : isolate(isolate) {}

    // Throws what the script threw as a ScriptError.
    [[noreturn]] void ThrowIntoNative(v8::TryCatch& caught);

    // A value that is no Error carries no place of its own, and where the bridge throws it again is no
    // place to report. These give where it came from ("    at name:line:column\n"), for the next
    // ThrowIntoNative while the returned guard lives.
    [[nodiscard]] std::shared_ptr<void> SetPlaceOfThrow(std::string place);
    // A start-up module of the bridge, whose places are never reported as the place of a thrown value.
    void AddOwnModule(std::string path) { ownModules.push_back(std::move(path)); }
    // Inside a `catch`: hands the exception to the script that called the named member.
    void ThrowIntoScript(const std::string& memberName) noexcept;

private:
    void Translate(const std::string& memberName);

    v8::Isolate* isolate;
    std::string placeOfThrow;
    std::vector<std::string> ownModules;
    // An error that only passes through native code reaches the outer script as the value that was thrown.
    v8::Global<v8::Value> lastThrown;
    uint64_t lastSerial = 0;
};

// The rejected promises that have no handler so far.
class Rejections {
public:
    struct Rejected {
        v8::Global<v8::Promise> promise;
        std::string place;  // of the script that rejected it, as Errors takes it; empty when unknown
    };

    void Track(const v8::PromiseRejectMessage& message);
    void Forget(v8::Local<v8::Promise> promise);
    bool IsEmpty() const { return promises.empty(); }
    std::vector<Rejected> TakeAll() { return std::exchange(promises, {}); }

private:
    std::vector<Rejected> promises;
};

}  // namespace veltrane::script

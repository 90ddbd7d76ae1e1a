#pragma once

#include <v8.h>

#include <cstdint>
#include <memory>

namespace veltrane::script {

// Lets one client of V8's inspector protocol at a time, such as Chrome DevTools or VS Code, debug a context.
// While a script is paused, the whole main thread is.
class Debugger {
public:
    // Null, with an error in the log, when the port cannot be opened.
    static std::unique_ptr<Debugger> Open(v8::Local<v8::Context> context, int32_t port);
    virtual ~Debugger() = default;

    // Answers what has arrived, without waiting.
    virtual void Serve() = 0;
    // Frees the port at once, also when called from inside a script.
    virtual void Close() = 0;
};

}  // namespace veltrane::script

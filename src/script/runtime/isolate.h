#pragma once

#include <v8.h>

namespace veltrane::script {

// Owns one instance of V8, and starts the library when it is the first.
class Isolate {
public:
    Isolate();
    Isolate(const Isolate&) = delete;
    ~Isolate();

    operator v8::Isolate*() const { return isolate; }
    v8::Isolate* operator->() const { return isolate; }

    // What V8 has left for the main thread, such as the steps of a collection.
    void RunPendingTasks();
    void UseIdleTime(double seconds);

private:
    v8::Isolate* isolate;
};

}  // namespace veltrane::script
